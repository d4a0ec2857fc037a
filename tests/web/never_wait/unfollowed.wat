;; SPDX-License-Identifier: GPL-3.0-or-later
;; A listed function whose tail call the check does not follow: it must say so, not pass.
(module
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (func $Console::bell\28\29 (param $0 i32) (result i32)
  (return_call $pc_wait_key (local.get $0)))
 (export "bell" (func $Console::bell\28\29))
)
