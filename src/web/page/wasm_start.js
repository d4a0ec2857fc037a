// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the module from the bytes inside the page: decoded by the browser itself where it can
// (Uint8Array.fromBase64, many times faster than a decoder in script), inflated as they are
// compiled when the build deflated them, and compiled at once, while the rest of the script
// runs, then instantiated when emscripten's runtime asks. Imported first, for that reason.

/** @param {string} address */
function decoded(address) {
  const base64 = address.slice(address.indexOf(',') + 1);
  return Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : tryParseAsDataURI(address);
}

/**
 * @param {string} address
 * @param {boolean} deflated
 */
function compiled(address, deflated) {
  const bytes = decoded(address);
  if (!deflated) return WebAssembly.compile(bytes);
  const body = /** @type {ReadableStream<Uint8Array<ArrayBuffer>>} */ (new Response(bytes).body);
  const inflating = body.pipeThrough(new DecompressionStream('deflate'));
  return WebAssembly.compileStreaming(
    new Response(inflating, {headers: {'Content-Type': 'application/wasm'}}));
}

// The module as a data: address, set at the script's start by the build (finish_page.js);
// else emscripten's own, which is there only once its runtime has run.
const early = typeof pocketModuleAddress === 'string' ? pocketModuleAddress : null;
const module = early ? compiled(early, typeof pocketModuleDeflated !== 'undefined') : null;

Module.instantiateWasm = (imports, receiveInstance) => {
  (module || compiled(wasmBinaryFile, false))
    .then((compiledModule) => WebAssembly.instantiate(compiledModule, imports))
    .then((instance) => receiveInstance(instance));
  return {};  // the exports come through receiveInstance
};
