// The game keypad of a touch screen: page buttons for what the game asks.
// A tap sends the hardware key's keydown, and a character key then types its
// character as the text field does, so both go through the same key mapping
// as the keyboard's. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $SpielKeypad__deps: ['$SpielPage', '$SpielComposition', 'spiel_web_toggle_fullscreen'],
  $SpielKeypad: {
    // [the key's KeyboardEvent.key, its label, its name for screen readers]
    keys: [
      ['7'], ['8'], ['9'], ['-'], ['Backspace', '\u232b', 'Rückschritt'],
      ['4'], ['5'], ['6'], ['.'], ['E'],
      ['1'], ['2'], ['3'], ['j'], ['n'],
      ['0'], ['z'], ['keyboard', '\u2328', 'Bildschirmtastatur'], ['fullscreen', 'Vollbild'],
      ['Enter', '\u21b5', 'Eingabe'],
    ],

    attach: function() {
      var pad = SpielPage.element('keypad');
      if (!pad) return;
      SpielKeypad.keys.forEach(function(entry) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = entry[1] || entry[0];
        button.dataset.key = entry[0];
        if (entry[2]) button.setAttribute('aria-label', entry[2]);
        // The focus stays where it is: on the field while the on-screen
        // keyboard is up, so a tap does not close it, and nowhere else.
        button.addEventListener('pointerdown', function(e) { e.preventDefault(); });
        button.addEventListener('mousedown', function(e) { e.preventDefault(); });
        button.addEventListener('click', function() { SpielKeypad.press(entry[0]); });
        pad.appendChild(button);
      });
    },

    press: function(key) {
      SpielPage.startAudio();
      var keys = SpielPage.element('keys');
      if (key === 'keyboard') {
        // Focusing the field again within a tap brings the on-screen keyboard up.
        keys.blur();
        keys.focus({preventScroll: true});
        return;
      }
      if (key === 'fullscreen') {
        _spiel_web_toggle_fullscreen();
        return;
      }
      SpielComposition.commit();
      var down = new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true});
      keys.dispatchEvent(down);
      if (key.length === 1 && !down.defaultPrevented) SpielPage.typeText('insertText', key);
    },
  },
});
