;; SPDX-License-Identifier: GPL-3.0-or-later
;; invoked.wat's program whose main also keeps a handler in the table, as main's exception
;; handling keeps std::terminate's; its copy without invoke (uninvoked.wat) has neither.
(module
 (type $vi (func (param i32)))
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (import "env" "invoke_vi" (func $invoke_vi (param i32 i32)))
 (memory 1)
 (table 4 4 funcref)
 (elem (i32.const 1) $runProgram $WebPlatform::bell\28\29 $handler)
 (func $main (param $0 i32)
  (call $invoke_vi (i32.const 1) (local.get $0)))
 (func $runProgram (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (func $handler (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (func $Console::bell\28\29 (param $0 i32)
  (call_indirect (type $vi) (local.get $0) (i32.load (local.get $0))))
 (func $WebPlatform::bell\28\29 (param $0 i32))
 (export "main" (func $main))
)
