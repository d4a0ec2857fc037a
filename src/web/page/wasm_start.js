// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the module from the bytes inside the page: decoded by the browser itself where it can
// (Uint8Array.fromBase64, many times faster than a decoder in script), inflated as they are
// compiled when the build deflated them, and compiled at once, while the rest of the script
// runs, then instantiated when emscripten's runtime asks.
'use strict';

(function () {
  // The module as a data: address, set at the script's start by the build (finish_page.js);
  // else emscripten's own, which is there only once its runtime has run.
  var early = typeof pocketModuleAddress === 'string' ? pocketModuleAddress : null;

  function decoded(address) {
    var base64 = address.slice(address.indexOf(',') + 1);
    return Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : tryParseAsDataURI(address);
  }

  function compiled(address, deflated) {
    var bytes = decoded(address);
    if (!deflated) return WebAssembly.compile(bytes);
    var inflating = new Response(bytes).body.pipeThrough(new DecompressionStream('deflate'));
    return WebAssembly.compileStreaming(
      new Response(inflating, {headers: {'Content-Type': 'application/wasm'}}));
  }

  var module = early ? compiled(early, typeof pocketModuleDeflated !== 'undefined') : null;
  Module.instantiateWasm = function (imports, receiveInstance) {
    (module || compiled(wasmBinaryFile, false)).then(function (compiledModule) {
      return WebAssembly.instantiate(compiledModule, imports);
    }).then(function (instance) {
      receiveInstance(instance);
    });
    return {};  // the exports come through receiveInstance
  };
})();
