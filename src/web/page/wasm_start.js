// Starts the module from the bytes inside the page, decoded by the browser itself where it can
// (Uint8Array.fromBase64), which is many times faster than emscripten's decoder in script.
'use strict';

Module.instantiateWasm = function (imports, receiveInstance) {
  // wasmBinaryFile is emscripten's: the module as a data: address, in this one file.
  var base64 = wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1);
  var bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) :
    tryParseAsDataURI(wasmBinaryFile);
  WebAssembly.instantiate(bytes, imports).then(function (result) {
    receiveInstance(result.instance);
  });
  return {};  // the exports come through receiveInstance
};
