// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script, one module each part: the module's start first, so that it compiles
// while the rest runs; then the calls the game makes, the keyboard, what scripts read; then
// each part that registers on the hub (hooks.js). A new part is one more import here.
import './wasm_start.js';
import './platform.js';
import './keyboard.js';
import './scripting.js';
import './touch_hooks.js';
import './access.js';
import './large_text_view.js';
import './how_to_play.js';
import './results.js';
