// The worker that keeps the page's files for playing without a network
// (service_worker.js beside the page). Only the served page names a manifest;
// the single file and file:// need no worker. Linked into the program with
// --js-library.
mergeInto(LibraryManager.library, {
  spiel_web_keep_offline: function() {
    if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
    // A worker that cannot be registered or installed leaves the page as it
    // is: loaded from the network.
    navigator.serviceWorker.register('service_worker.js').catch(function() {});
  },
});
