// What a touch screen needs beside the picture: the answer row, large enough
// to read, and a layout that keeps to the part of the viewport the on-screen
// keyboard leaves visible. The layout itself is the page's style sheet.
// Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  spiel_web_attach_touch__deps: ['$SpielPage', '$SpielKeypad'],
  spiel_web_attach_touch: function() {
    SpielKeypad.attach();
    var keys = SpielPage.element('keys');
    var root = document.documentElement.style;
    // The on-screen keyboard is taken to be up when the field has the focus
    // and the visible part of the viewport is much shorter than the page.
    var kKeyboardShare = 0.8;
    var follow = function() {
      var view = window.visualViewport;
      if (!view) return;
      root.setProperty('--visible-top', view.offsetTop + 'px');
      root.setProperty('--visible-height', view.height + 'px');
      var up = document.activeElement === keys && view.height < window.innerHeight * kKeyboardShare;
      document.body.classList.toggle('keyboard-up', up);
    };
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', follow);
      window.visualViewport.addEventListener('scroll', follow);
    }
    keys.addEventListener('focus', follow);
    keys.addEventListener('blur', follow);
    follow();
  },

  spiel_web_answer_row__deps: ['$SpielPage'],
  spiel_web_answer_row: function(text, count, cursorColumn) {
    var row = SpielPage.element('answer');
    if (!row) return;
    var chars = Array.from(HEAPU32.subarray(text >> 2, (text >> 2) + count), function(c) {
      return String.fromCodePoint(c);
    });
    var at = cursorColumn - 1;
    while (chars.length <= at) chars.push(' ');
    // The blanks before the question take room the narrow row lacks.
    var first = 0;
    while (first < chars.length && chars[first] === ' ' && (at < 0 || first < at)) ++first;
    row.textContent = '';
    if (at < 0) {
      row.textContent = chars.slice(first).join('');
      return;
    }
    var cursor = document.createElement('span');
    cursor.className = 'cursor';
    cursor.textContent = chars[at];
    row.append(chars.slice(first, at).join(''), cursor, chars.slice(at + 1).join(''));
  },
});
