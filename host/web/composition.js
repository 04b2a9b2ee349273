// Text from input methods that compose it (on-screen keyboards do this even
// for one letter): the composed text reaches the game before any Enter typed
// during the composition, and once; a cancelled composition types nothing.
// Its events come from the page's key listeners (page_keys.js). Linked into
// the program with --js-library.
mergeInto(LibraryManager.library, {
  $SpielComposition: {
    composing: false,
    composed: '',   // the composition's text as it stands
    committed: '',  // the part of it already given to the game
    deliver: null,  // deliver(inputType, text) gives text to the game

    start: function() {
      var self = SpielComposition;
      self.composing = true;
      self.composed = '';
      self.committed = '';
    },

    update: function(data) { SpielComposition.composed = data || ''; },

    ending: false,  // a composition ended in the task that runs now

    end: function(data) {
      var self = SpielComposition;
      self.composed = data || '';
      self.commit();
      self.composing = false;
      self.ending = true;
      setTimeout(function() { self.ending = false; });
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

    // Whether an input event is a composition's text, which the game gets at
    // the composition's end or commit and never from the event: every event
    // between its start and its end, those the browser marks as the
    // composition's, and one that comes with its end (engines that insert the
    // composed text only after compositionend, as insertFromComposition). A
    // line break inside one goes to the game.
    holds: function(e) {
      var self = SpielComposition;
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') return false;
      return self.composing || self.ending || e.isComposing || /Composition/.test(e.inputType || '');
    },
  },
});
