;; SPDX-License-Identifier: GPL-3.0-or-later
;; A listed function that reaches the wait only through an indirect call, as the console calls
;; the platform: the table holds a function of the call's signature that waits. And one that
;; calls a forwarder to the table, which may reach the wait itself but its caller may not.
(module
 (type $vi (func (param i32)))
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (memory 1)
 (table 3 3 funcref)
 (elem (i32.const 1) $WebPlatform::bell\28\29 $WebPlatform::readKey\28\29)
 (func $Console::bell\28\29 (param $0 i32)
  (call_indirect (type $vi) (local.get $0) (i32.load (local.get $0))))
 (func $WebPlatform::bell\28\29 (param $0 i32))
 (func $WebPlatform::readKey\28\29 (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (func $dynCall_vi (param $0 i32) (param $1 i32)
  (call_indirect (type $vi) (local.get $1) (local.get $0)))
 (func $narrate (param $0 i32)
  (if (local.get $0) (call $dynCall_vi (i32.const 2) (local.get $0))))
 (export "bell" (func $Console::bell\28\29))
)
