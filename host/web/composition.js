// Text from input methods that compose it (on-screen keyboards do this even
// for one letter): the composed text reaches the game before any Enter typed
// during the composition, and a cancelled composition types nothing.
// Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $SpielComposition: {
    composing: false,
    composed: '',   // the composition's text as it stands
    committed: '',  // the part of it already given to the game
    deliver: null,

    // `deliver(inputType, text)` gives text to the game; `reset()` empties
    // the field, which must wait for the composition's end.
    attach: function(keys, deliver, reset) {
      var self = SpielComposition;
      self.deliver = deliver;
      keys.addEventListener('compositionstart', function() {
        self.composing = true;
        self.composed = '';
        self.committed = '';
      });
      keys.addEventListener('compositionupdate', function(e) { self.composed = e.data || ''; });
      keys.addEventListener('compositionend', function(e) {
        self.composed = e.data || '';
        self.commit();
        self.composing = false;
        reset();
      });
      // Before the game's own listener: the Enter of a hardware key or of a
      // keyboard that sends it as a key, and the line break an input method
      // inserts.
      window.addEventListener('keydown', function(e) {
        if (e.key === 'Enter' || e.keyCode === 13) self.commit();
      }, true);
      keys.addEventListener('beforeinput', function(e) {
        if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') self.commit();
      });
      // A hidden page may never see the composition's end.
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) self.commit();
      });
    },

    // Gives the game what was composed and not yet given. Text the input
    // method changed after it was given stays as given.
    commit: function() {
      var self = SpielComposition;
      if (!self.composing) return;
      if (self.composed.startsWith(self.committed)) {
        var rest = self.composed.slice(self.committed.length);
        if (rest) self.deliver('insertText', rest);
      }
      self.committed = self.composed;
    },

    // Whether an input event is text inside a composition, which comes at
    // its end or its commit; a line break inside one goes to the game.
    holds: function(e) {
      return e.isComposing && e.inputType !== 'insertLineBreak' && e.inputType !== 'insertParagraph';
    },
  },
});
