// Every key and text listener of the page, in one place: what each event does
// is written here in the order it happens, so that no behaviour depends on
// which file registered its listener first. Linked into the program with
// --js-library.
mergeInto(LibraryManager.library, {
  $SpielKeys__deps: ['$SpielPage', '$SpielComposition'],
  $SpielKeys: {
    // What a key aimed at a page control does there; the game never sees it.
    // A character still goes to the game's field: whoever types an answer on
    // a focused button means the answer.
    controls: 'button, summary, input, select, a[href], [tabindex]',

    // `game.key(e)` gives the game a keydown and says whether the browser
    // must not act on it; `game.text(inputType, text)` gives it text. The
    // field is `keys`; `field` keeps what it holds: kept(), the selection it
    // set, reset() to set both again.
    attach: function(keys, game, field) {
      var composition = SpielComposition;
      composition.deliver = game.text;
      // The keypad's keys are sent to the field whatever has the focus.
      var aimedAtControl = function(e) {
        return e.target !== keys && e.target instanceof Element && e.target.matches(SpielKeys.controls);
      };
      var typesCharacter = function(e) {
        return Array.from(e.key).length === 1 && e.key !== ' ' && !e.ctrlKey && !e.altKey && !e.metaKey;
      };

      // A keydown, before any other handler of the page sees it:
      //  1. sound may start (the browsers' rule: after a key);
      //  2. a key aimed at a page control stays with it (Enter and Space on
      //     "Spielregeln" or "Vollbild"), but a character goes to the field;
      //  3. after the end, the key belongs to the offer of a new game;
      //  4. an Enter gives the game the composed text before itself;
      //  5. the game's key; the browser acts on it only where the game lets it;
      //  6. the keyboard's keys bring the focus back to the field, the keypad's
      //     (untrusted) do not, so that a tap raises no on-screen keyboard.
      window.addEventListener('keydown', function(e) {
        SpielPage.startAudio();
        if (aimedAtControl(e)) {
          if (!typesCharacter(e) || SpielPage.newGameKey) {
            if (SpielPage.newGameKey && e.target === SpielPage.element('new-game')) SpielPage.newGameKey(e);
            return;
          }
          keys.focus({preventScroll: true});
        }
        if (SpielPage.newGameKey) {
          SpielPage.newGameKey(e);
          return;
        }
        if (e.key === 'Enter' || e.keyCode === 13) composition.commit();
        if (game.key(e)) e.preventDefault();
        if (e.isTrusted && document.activeElement !== keys) keys.focus({preventScroll: true});
      }, true);

      // What an input event put into the field: what stands where the
      // selection stood before it (as the field was last set, or as the
      // beforeinput event found it), between the kept text on either side.
      var inserted = function() {
        var kept = field.kept(), selection = field.selection;
        var after = kept.length - selection[1];
        if (keys.value.length < selection[0] + after) return '';
        return keys.value.slice(selection[0], keys.value.length - after);
      };
      // A long paste is taken before the browser puts it into the field: laying
      // out many thousand characters there stalls the page for far longer than
      // the game takes to read them (0.4 s for 100,000).
      var kLongPaste = 1024;
      // Before the field changes: where its selection stands; a line break
      // gives the game the composed text first; a long paste goes at once.
      keys.addEventListener('beforeinput', function(e) {
        field.selection = [keys.selectionStart, keys.selectionEnd];
        if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') composition.commit();
        if (e.isComposing || (e.inputType !== 'insertText' && e.inputType !== 'insertFromPaste')) return;
        var text = e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
        if (text.length < kLongPaste) return;
        e.preventDefault();
        SpielPage.startAudio();
        game.text(e.inputType, text);
        field.reset();
      });
      // After it changed: the text goes to the game, unless a composition's,
      // which goes at its end or commit, and the field holds what it kept.
      keys.addEventListener('input', function(e) {
        SpielPage.startAudio();
        if (composition.holds(e)) {
          if (!composition.composing) field.reset();
          return;
        }
        // The event's data can lack line breaks of a paste.
        var text = keys.value.startsWith(field.kept().slice(0, field.selection[0])) ? inserted() : (e.data || '');
        game.text(e.inputType || 'insertText', text);
        field.reset();
      });
      keys.addEventListener('compositionstart', function() { composition.start(); });
      keys.addEventListener('compositionupdate', function(e) { composition.update(e.data); });
      keys.addEventListener('compositionend', function(e) {
        composition.end(e.data);
        field.reset();
      });
      // A hidden page may never see the composition's end.
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) composition.commit();
      });
    },
  },
});
