// The web host's side in the page: canvas, text field, sound, the clock setting and the
// waits of the game. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $SpielPage: {
    wakeUp: null,
    audio: null,
    sounding: 0,  // beeps sounding or waiting their turn
    beepEnd: 0,   // when the last of them ends, in the audio context's time
    insertedCount: 0,
    textTarget: 0,  // the web host the text field's characters go to; 0 when none
    // Keys that come this soon after the end were on their way before it.
    typedAheadMilliseconds: 500,

    changed: null,  // the part of the page spiel_web_show changed, null for all of it
    played: false,  // whether this game has had a key or text

    element: function(id) { return document.getElementById(id); },

    // The page scaled to the largest 4:3 picture that fits, letterboxed in
    // black: first by whole numbers without filtering, then smoothly for the
    // rest, so only the seams between page pixels blur. The sizes are the
    // window host's, from the WebAssembly.
    composite: function() {
      var page = SpielPage.element('page'), screen = SpielPage.element('screen');
      var changed = SpielPage.changed;
      SpielPage.changed = null;
      if (!page.width || !page.height) return;
      var ratio = window.devicePixelRatio || 1;
      var box = screen.getBoundingClientRect();
      var width = Math.max(1, Math.round(box.width * ratio));
      var height = Math.max(1, Math.round(box.height * ratio));
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
      }
      var top = stackSave();
      var placed = stackAlloc(6 * 4);
      _spiel_web_place_picture(width, height, page.width, page.height, placed);
      var p = Array.from(HEAP32.subarray(placed >> 2, (placed >> 2) + 6));
      stackRestore(top);
      var x = p[0], y = p[1], w = p[2], h = p[3];
      var sharp = SpielPage.prescaled || (SpielPage.prescaled = document.createElement('canvas'));
      var fx = p[4] / page.width, fy = p[5] / page.height;
      var layout = [width, height, page.width, page.height, p[4], p[5]].join();
      if (SpielPage.layout !== layout) {
        SpielPage.layout = layout;
        sharp.width = p[4];
        sharp.height = p[5];
        changed = null;
      }
      // Only the changed part is drawn again, on the screen with everything
      // the smoothing takes from it: one page pixel around it, more where the
      // picture is shrunk and each screen pixel blends several page pixels.
      var a = changed || {x: 0, y: 0, width: page.width, height: page.height};
      var sc = sharp.getContext('2d');
      sc.imageSmoothingEnabled = false;
      sc.drawImage(page, a.x, a.y, a.width, a.height, a.x * fx, a.y * fy, a.width * fx, a.height * fy);
      var c = screen.getContext('2d', {alpha: false});
      var sx = w / page.width, sy = h / page.height;
      var rx = sx < 1 ? Math.ceil(2 / sx) : 1, ry = sy < 1 ? Math.ceil(2 / sy) : 1;
      c.save();
      if (changed) {
        var left = Math.max(x, Math.floor(x + (a.x - rx) * sx));
        var upper = Math.max(y, Math.floor(y + (a.y - ry) * sy));
        var right = Math.min(x + w, Math.ceil(x + (a.x + a.width + rx) * sx));
        var lower = Math.min(y + h, Math.ceil(y + (a.y + a.height + ry) * sy));
        c.beginPath();
        c.rect(left, upper, right - left, lower - upper);
        c.clip();
      } else {
        c.fillStyle = '#000';
        c.fillRect(0, 0, width, height);
      }
      c.imageSmoothingEnabled = true;
      c.imageSmoothingQuality = 'low';
      c.drawImage(sharp, x, y, w, h);
      c.restore();
    },

    // The rules beside or below the picture: open from the start where the
    // screen has room for both, and the picture follows their size. Opening
    // or closing them gives the keys back to the game.
    attachRules: function(keys) {
      // The picture's box changes with the layout (the rules, a rotation, the
      // on-screen keyboard), not only with the window.
      if (window.ResizeObserver) new ResizeObserver(SpielPage.composite).observe(SpielPage.element('screen'));
      var rules = SpielPage.element('rules');
      if (!rules) return;
      if (window.matchMedia('(min-aspect-ratio: 3/2) and (min-width: 60em)').matches) rules.open = true;
      // A click on "Spielregeln" gives the keys back to the game; Enter or
      // Space there leaves the focus on it, to close them again.
      var byKey = false;
      rules.querySelector('summary').addEventListener('click', function(e) { byKey = e.detail === 0; });
      rules.addEventListener('toggle', function() {
        if (!byKey) keys.focus({preventScroll: true});
        byKey = false;
      });
    },

    // The switch for calm light panels: what the player chose, remembered in
    // the browser's storage; until then the system's wish for less motion,
    // followed as it changes.
    calmKey: 'spielautomat.ruhigeLichter',
    attachCalm: function() {
      var box = SpielPage.element('calm');
      if (!box) return;
      var chosen = null;
      try {
        chosen = window.localStorage.getItem(SpielPage.calmKey);
      } catch (e) {
        // No storage (a file:// page in some engines, a blocked one): the
        // choice lasts as long as the page.
      }
      var wish = window.matchMedia('(prefers-reduced-motion: reduce)');
      box.checked = chosen !== null ? chosen === '1' : wish.matches;
      wish.addEventListener('change', function() {
        if (chosen === null) box.checked = wish.matches;
      });
      box.addEventListener('change', function() {
        chosen = box.checked ? '1' : '0';
        try {
          window.localStorage.setItem(SpielPage.calmKey, chosen);
        } catch (e) {
          // As above: not remembered.
        }
      });
    },

    // One line for the screen reader's log, which keeps the last hundred.
    logLine: function(text) {
      var log = SpielPage.element('log');
      var line = document.createElement('p');
      line.textContent = text;
      log.appendChild(line);
      while (log.childNodes.length > 100) log.removeChild(log.firstChild);
    },

    textOf: function(text, count) {
      return String.fromCodePoint.apply(null, Array.from(HEAPU32.subarray(text >> 2, (text >> 2) + count)));
    },

    kScreenName: 'Bildschirm des Spielautomaten',

    // Browsers let sound start only after a key or tap; the context is
    // suspended between beeps so that it costs nothing while silent.
    startAudio: function() {
      if (SpielPage.audio) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        SpielPage.audio = new Context();
        if (!SpielPage.sounding) SpielPage.audio.suspend();
      } catch (e) {
        SpielPage.audio = null;
      }
    },
  },

  spiel_web_attach__deps: ['$SpielPage', '$SpielKeys', 'spiel_web_toggle_fullscreen'],
  spiel_web_attach: function(user, onKey, keyBuffer, keyCapacity, onText, typeBuffer, typeCapacity, textBuffer,
                             textCapacity) {
    SpielPage.textTarget = user;
    var keys = SpielPage.element('keys');
    // One character always stays in the field before the line being typed,
    // so that an on-screen keyboard's Backspace has something to delete and
    // reports it.
    var kept = ' ', caret = 1;
    // Where a mouse points, the field's text stands selected: a field with a
    // selection has no caret, and a caret blinks (and keeps the page working
    // while the game waits) in engines that cannot stop it. A touch screen
    // keeps the caret, where a selection could bring up its handles.
    var selectKept = !window.matchMedia('(pointer: coarse)').matches;
    var field = {
      kept: function() { return kept; },
      selection: [0, 0],
      reset: function() {
        keys.value = kept;
        field.selection = selectKept ? [0, kept.length] : [caret, caret];
        keys.setSelectionRange(field.selection[0], field.selection[1]);
      },
    };
    // The typed line, as the game shows it, for a screen reader to read back.
    // Where the on-screen keyboard would take the line's last word for one it
    // may change, the field keeps its one character only.
    SpielPage.showTyped = function(text, at) {
      if (!selectKept) return;
      kept = ' ' + text;
      caret = 1 + Math.max(0, at);
      if (!SpielComposition.composing) field.reset();
    };
    var deliver = function(inputType, text) {
      if (!SpielPage.textTarget) return;
      SpielPage.played = true;
      stringToUTF8(inputType, typeBuffer, typeCapacity);
      var chars = Array.from(text || '');
      var at = 0;
      do {
        var n = Math.min(textCapacity, chars.length - at);
        for (var i = 0; i < n; ++i) HEAPU32[(textBuffer >> 2) + i] = chars[at + i].codePointAt(0);
        SpielPage.insertedCount = n;
        {{{ makeDynCall('vi', 'onText') }}}(SpielPage.textTarget);
        at += n;
      } while (at < chars.length);
    };
    var key = function(e) {
      if (!SpielPage.textTarget) return false;
      SpielPage.played = true;
      stringToUTF8(e.key || '', keyBuffer, keyCapacity);
      var modifiers = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
          (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0) | (e.repeat ? 16 : 0);
      return {{{ makeDynCall('iii', 'onKey') }}}(SpielPage.textTarget, modifiers) !== 0;
    };
    SpielKeys.attach(keys, {key: key, text: deliver}, field);
    // The game keypad types as the field does.
    SpielPage.typeText = function(inputType, text) {
      deliver(inputType, text);
      if (!SpielComposition.composing) field.reset();
    };
    // A tap on the picture brings up the on-screen keyboard.
    SpielPage.element('screen').addEventListener('pointerdown', function(e) {
      e.preventDefault();
      SpielPage.startAudio();
      keys.focus({preventScroll: true});
    });
    // A click gives the keys back to the game; Enter or Space on the button
    // leaves the focus there, for the next press.
    SpielPage.element('fullscreen').addEventListener('click', function(e) {
      SpielPage.startAudio();
      _spiel_web_toggle_fullscreen();
      if (e.detail > 0) keys.focus({preventScroll: true});
    });
    window.addEventListener('resize', SpielPage.composite);
    document.addEventListener('fullscreenchange', SpielPage.composite);
    SpielPage.attachRules(keys);
    SpielPage.attachCalm();
    field.reset();
    keys.focus({preventScroll: true});
  },

  spiel_web_detach__deps: ['$SpielPage'],
  spiel_web_detach: function() { SpielPage.textTarget = 0; },

  spiel_web_inserted_count__deps: ['$SpielPage'],
  spiel_web_inserted_count: function() { return SpielPage.insertedCount; },

  spiel_web_show__deps: ['$SpielPage'],
  spiel_web_show: function(rgba, width, height, x, y, areaWidth, areaHeight) {
    var page = SpielPage.element('page');
    var resized = page.width !== width || page.height !== height;
    if (resized) {
      page.width = width;
      page.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    page.getContext('2d', {willReadFrequently: true})
        .putImageData(new ImageData(pixels, width, height), 0, 0, x, y, areaWidth, areaHeight);
    SpielPage.changed = resized ? null : {x: x, y: y, width: areaWidth, height: areaHeight};
    SpielPage.composite();
  },

  spiel_web_announce__deps: ['$SpielPage'],
  spiel_web_announce: function(text, count, urgent) {
    var said = SpielPage.textOf(text, count);
    if (!urgent) {
      SpielPage.logLine(said);
      return;
    }
    // Said at once: the urgent region holds only the newest such line.
    var line = document.createElement('p');
    line.textContent = said;
    SpielPage.element('urgent').replaceChildren(line);
  },

  spiel_web_describe__deps: ['$SpielPage'],
  spiel_web_describe: function(text, count, more) {
    var words = SpielPage.textOf(text, count);
    SpielPage.logLine(words);
    var screen = SpielPage.element('screen');
    var before = more ? screen.getAttribute('aria-label') : SpielPage.kScreenName + '.';
    screen.setAttribute('aria-label', before + ' ' + words);
  },

  spiel_web_typed_line__deps: ['$SpielPage'],
  spiel_web_typed_line: function(text, count, caret) {
    if (SpielPage.showTyped) SpielPage.showTyped(SpielPage.textOf(text, count), caret);
  },

  spiel_web_calm__deps: ['$SpielPage'],
  spiel_web_calm: function() {
    var box = SpielPage.element('calm');
    return box && box.checked ? 1 : 0;
  },

  spiel_web_sample_rate__deps: ['$SpielPage'],
  spiel_web_sample_rate: function() { return SpielPage.audio ? SpielPage.audio.sampleRate : 0; },

  spiel_web_beep__deps: ['$SpielPage'],
  spiel_web_beep: function(samples, count, rate) {
    var audio = SpielPage.audio;
    // One beep sounds, one more may wait its turn, as the window's beeper
    // does: a paste of refused characters gives two beeps, not thousands of
    // tones at once, each louder than the last.
    if (!audio || count <= 0 || SpielPage.sounding >= 2) return;
    // The window host's tone, taken out of the WebAssembly's memory at once.
    var tone = audio.createBuffer(1, count, rate);
    var channel = tone.getChannelData(0);
    var from = samples >> 1;
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[from + i] / 32768;
    ++SpielPage.sounding;
    audio.resume().then(function() {
      // After the one sounding.
      var t = Math.max(audio.currentTime, SpielPage.beepEnd);
      SpielPage.beepEnd = t + tone.duration;
      var source = audio.createBufferSource();
      source.buffer = tone;
      source.connect(audio.destination);
      source.onended = function() {
        if (--SpielPage.sounding === 0) audio.suspend();
      };
      source.start(t);
      source.stop(t + tone.duration);
    }, function() { --SpielPage.sounding; });
  },

  // Test and demonstration runs may fix the time of day with
  // ?clock=HH:MM:SS.CC[,HH:MM:SS.CC...], which the WebAssembly reads.
  spiel_web_clock_setting: function(buffer, capacity) {
    var wanted = new URLSearchParams(window.location.search).get('clock') || '';
    if (capacity > 0) stringToUTF8(wanted, buffer, capacity);
    return lengthBytesUTF8(wanted);
  },

  spiel_web_local_time: function(out) {
    var d = new Date();
    var t = [d.getHours(), d.getMinutes(), d.getSeconds(), Math.floor(d.getMilliseconds() / 10)];
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = t[i];
  },

  spiel_web_toggle_fullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
  },

  spiel_web_now: function() { return performance.now(); },

  spiel_web_wait__deps: ['$SpielPage', '$Asyncify'],
  spiel_web_wait: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      // The picture stays as it is until a key comes: aria-busy says so, to
      // assistive technology and to the page's tests alike, since an
      // unchanged page is not drawn again and drawing pauses tell nothing.
      var screen = SpielPage.element('screen');
      screen.setAttribute('aria-busy', 'false');
      SpielPage.wakeUp = function() {
        screen.setAttribute('aria-busy', 'true');
        wakeUp();
      };
    });
  },

  // A sleep until a page's tick or the end of a still page; a key ends it sooner.
  spiel_web_wait_for__deps: ['$SpielPage', '$Asyncify'],
  spiel_web_wait_for: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var woken = false;
      var wake = function() {
        if (woken) return;
        woken = true;
        clearTimeout(timer);
        if (SpielPage.wakeUp === wake) SpielPage.wakeUp = null;
        wakeUp();
      };
      var timer = setTimeout(wake, milliseconds);
      SpielPage.wakeUp = wake;
    });
  },

  spiel_web_wake__deps: ['$SpielPage'],
  spiel_web_wake: function() {
    var wakeUp = SpielPage.wakeUp;
    if (!wakeUp) return;
    SpielPage.wakeUp = null;
    // After the event handler, which is running WebAssembly now, has returned.
    Promise.resolve().then(wakeUp);
  },

  // After the end the last screen stays with the button, and the reader says
  // how a new game starts. The button takes the focus only a moment after the
  // end, so that keys typed ahead of the end (or a second Enter) do not press
  // it: a click or tap on it or on the picture, or a key pressed a moment
  // after the end, starts the new game, which is the new version of the page
  // where one is waiting (offline.js).
  spiel_web_await_new_game__deps: ['$SpielPage', '$Asyncify'],
  spiel_web_await_new_game: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var button = SpielPage.element('new-game'), screen = SpielPage.element('screen');
      screen.setAttribute('aria-busy', 'false');
      var endedAt = performance.now();
      SpielPage.logLine('Das Spiel ist zu Ende. Ein neues beginnt mit der Taste Eingabe, mit einer anderen Taste ' +
                        'oder mit der Schaltfläche \u201eNeues Spiel\u201c.');
      if (SpielPage.lookForNewVersion) SpielPage.lookForNewVersion();
      var focusing = setTimeout(function() { button.focus({preventScroll: true}); },
                                SpielPage.typedAheadMilliseconds);
      SpielPage.newGameKey = function(e) {
        if (e.repeat || e.altKey || e.ctrlKey || e.metaKey || /^(Alt|Control|Shift|Meta|CapsLock|F11|Tab)$/.test(e.key)) return;
        // Neither typed into the new game nor Enter on the button.
        e.preventDefault();
        e.stopImmediatePropagation();
        if (performance.now() - endedAt < SpielPage.typedAheadMilliseconds) return;
        start();
      };
      var start = function() {
        clearTimeout(focusing);
        SpielPage.newGameKey = null;
        screen.removeEventListener('pointerdown', start);
        button.onclick = null;
        var go = function() {
          SpielPage.played = false;
          button.hidden = true;
          screen.setAttribute('aria-label', SpielPage.kScreenName);
          SpielPage.element('keys').focus({preventScroll: true});
          screen.setAttribute('aria-busy', 'true');
          wakeUp();
        };
        if (!SpielPage.newVersion || !SpielPage.newVersion(go)) go();
      };
      button.hidden = false;
      button.onclick = start;
      screen.addEventListener('pointerdown', start);
    });
  },
});
