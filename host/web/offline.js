// The worker that keeps the page's files for playing without a network
// (service_worker.js beside the page), and the new version it brings: a new
// build's worker waits until the next game starts, then takes over, and that
// game is the new page. Only the served page names a manifest; the single
// file and file:// need no worker. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  spiel_web_keep_offline__deps: ['$SpielPage'],
  spiel_web_keep_offline: function() {
    if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
    var workers = navigator.serviceWorker;
    // A worker that cannot be registered or installed leaves the page as it
    // is: loaded from the network.
    workers.register('service_worker.js').then(function(registration) {
      // A new version waits while this page plays: the page says so in one line.
      var waiting = function() { return workers.controller && registration.waiting; };
      var tell = function() {
        if (waiting()) SpielPage.element('update').hidden = false;
      };
      var follow = function() {
        var installing = registration.installing;
        if (installing) installing.addEventListener('statechange', tell);
      };
      registration.addEventListener('updatefound', follow);
      follow();
      tell();
      // At the start of a new game: the waiting worker takes over, and the
      // page loads again from its files. `go` starts the game here instead
      // when there is none, or when it does not take over in time.
      // A page left open for long looks for a new build at the end of a game.
      SpielPage.lookForNewVersion = function() { registration.update().catch(function() {}); };
      SpielPage.newVersion = function(go) {
        if (!waiting()) return false;
        var fallback = setTimeout(go, 5000);
        workers.addEventListener('controllerchange', function() {
          clearTimeout(fallback);
          window.location.reload();
        }, {once: true});
        registration.waiting.postMessage('take over');
        return true;
      };
    }, function() {});
  },
});
