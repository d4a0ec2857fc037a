;; SPDX-License-Identifier: GPL-3.0-or-later
;; invoked.wat's program with main calling the game directly: only the platform is in the table.
(module
 (type $vi (func (param i32)))
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (memory 1)
 (table 2 2 funcref)
 (elem (i32.const 1) $WebPlatform::bell\28\29)
 (func $main (param $0 i32)
  (call $runProgram (local.get $0)))
 (func $runProgram (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (func $Console::bell\28\29 (param $0 i32)
  (call_indirect (type $vi) (local.get $0) (i32.load (local.get $0))))
 (func $WebPlatform::bell\28\29 (param $0 i32))
 (export "main" (func $main))
)
