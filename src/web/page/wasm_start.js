// Starts the module from the bytes inside the page: decoded by the browser itself where it can
// (Uint8Array.fromBase64, many times faster than a decoder in script) and compiled at once,
// while the rest of the script runs, then instantiated when emscripten's runtime asks.
'use strict';

(function () {
  // The module as a data: address, set at the script's start by the build (finish_page.js);
  // else emscripten's own, which is there only once its runtime has run.
  var early = typeof pocketModuleAddress === 'string' ? pocketModuleAddress : null;

  function compiled(address) {
    var base64 = address.slice(address.indexOf(',') + 1);
    var bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) :
      tryParseAsDataURI(address);
    return WebAssembly.compile(bytes);
  }

  var module = early ? compiled(early) : null;
  Module.instantiateWasm = function (imports, receiveInstance) {
    (module || compiled(wasmBinaryFile)).then(function (compiledModule) {
      return WebAssembly.instantiate(compiledModule, imports);
    }).then(function (instance) {
      receiveInstance(instance);
    });
    return {};  // the exports come through receiveInstance
  };
})();
