// The worker that keeps the page's files for playing without a network
// (service_worker.js beside the page), and the new version it brings: a new
// build's worker waits until a game starts (at once when the page has taken
// no key yet), then takes over, and that game is the new page. Only the served page names a manifest; the single
// file and file:// need no worker. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  spiel_web_keep_offline__deps: ['$SpielPage'],
  spiel_web_keep_offline: function() {
    if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
    var workers = navigator.serviceWorker;
    // A worker that cannot be registered or installed leaves the page as it
    // is: loaded from the network.
    workers.register('service_worker.js').then(function(registration) {
      // The waiting worker takes over, and the page loads again from its
      // files; `fallback` goes on here if it does not take over in time.
      var takeOver = function(fallback) {
        var waiting = registration.waiting;
        if (!workers.controller || !waiting) return false;
        var timer = fallback ? setTimeout(fallback, 5000) : 0;
        workers.addEventListener('controllerchange', function() {
          clearTimeout(timer);
          window.location.reload();
        }, {once: true});
        waiting.postMessage('take over');
        return true;
      };
      // A new version that is ready before the first key of a game takes
      // over at once; one that comes later waits for the next game, and the
      // page says so in one line.
      var ready = function() {
        if (!workers.controller || !registration.waiting) return;
        if (!SpielPage.played) takeOver(null);
        else SpielPage.element('update').hidden = false;
      };
      var follow = function() {
        var installing = registration.installing;
        if (installing) installing.addEventListener('statechange', ready);
      };
      registration.addEventListener('updatefound', follow);
      follow();
      ready();
      // A page left open for long looks for a new build at the end of a game.
      SpielPage.lookForNewVersion = function() { registration.update().catch(function() {}); };
      // At the start of a new game: `go` starts it here when no new version
      // takes over.
      SpielPage.newVersion = takeOver;
    }, function() {});
  },
});
