// SPDX-License-Identifier: GPL-3.0-or-later
// Added to the site's copy of the page: registers the service worker that keeps the site for
// offline play. Only a page served over http(s) can have one; opened as a file, it skips this.
(function () {
  const served = location.protocol === 'https:' || location.protocol === 'http:';
  if (!served || !('serviceWorker' in navigator)) return;
  addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('Pocketchanger will not play offline:', error);
    });
  });
})();
