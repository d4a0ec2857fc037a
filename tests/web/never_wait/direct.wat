;; SPDX-License-Identifier: GPL-3.0-or-later
;; A listed function that reaches the wait through two direct calls.
(module
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (func $Console::presentIfChanged\28\29 (param $0 i32)
  (if (local.get $0) (call $drawTitleHeader\28Console&\29 (local.get $0))))
 (func $drawTitleHeader\28Console&\29 (param $0 i32)
  (call $readKey (i32.add (local.get $0) (i32.const 1))))
 (func $readKey (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (export "present" (func $Console::presentIfChanged\28\29))
)
