;; SPDX-License-Identifier: GPL-3.0-or-later
;; Listed functions that cannot reach the wait: the one waiting function of the table has
;; another signature than their indirect call, the one that forwards to it holds nothing, and
;; only main, which is not listed, calls the wait.
(module
 (type $vi (func (param i32)))
 (type $vii (func (param i32 i32)))
 (import "env" "pc_wait_key" (func $pc_wait_key (param i32) (result i32)))
 (import "env" "pc_bell" (func $pc_bell))
 (memory 1)
 (table 3 3 funcref)
 (elem (i32.const 1) $WebPlatform::present\28\29 $WebPlatform::readKey\28\29)
 (func $Console::presentIfChanged\28\29 (param $0 i32)
  (call_indirect (type $vii) (local.get $0) (local.get $0) (i32.load (local.get $0)))
  (call $pc_bell))
 (func $WebPlatform::present\28\29 (param $0 i32) (param $1 i32))
 (func $WebPlatform::readKey\28\29 (param $0 i32)
  (drop (call $pc_wait_key (local.get $0))))
 (func $dynCall_vi (param $0 i32) (param $1 i32)
  (call_indirect (type $vi) (local.get $1) (local.get $0)))
 (func $main (param $0 i32)
  (call $Console::presentIfChanged\28\29 (local.get $0))
  (drop (call $pc_wait_key (local.get $0))))
 (export "main" (func $main))
 (export "dynCall_vi" (func $dynCall_vi))
)
