// The web host's side in the page: canvas, text field, sound, clock and the
// waits of the game. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $SpielPage: {
    wakeUp: null,
    audio: null,
    sounding: 0,  // beeps sounding or waiting their turn
    beepEnd: 0,   // when the last of them ends, in the audio context's time
    clockReadings: null,
    clockReads: 0,
    insertedCount: 0,
    // Keys that come this soon after the end were on their way before it.
    typedAheadMilliseconds: 500,

    element: function(id) { return document.getElementById(id); },

    // The page scaled to the largest 4:3 picture that fits, letterboxed in
    // black: first by whole numbers without filtering, then smoothly for the
    // rest, so only the seams between page pixels blur.
    composite: function() {
      var page = SpielPage.element('page'), screen = SpielPage.element('screen');
      if (!page.width || !page.height) return;
      var ratio = window.devicePixelRatio || 1;
      var box = screen.getBoundingClientRect();
      var width = Math.max(1, Math.round(box.width * ratio));
      var height = Math.max(1, Math.round(box.height * ratio));
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
      }
      var w, h;
      if (width * 3 >= height * 4) {
        h = height;
        w = Math.min(width, Math.round(height * 4 / 3));
      } else {
        w = width;
        h = Math.min(height, Math.round(width * 3 / 4));
      }
      var x = (width - w) >> 1, y = (height - h) >> 1;
      var fx = Math.max(1, Math.floor(w / page.width)), fy = Math.max(1, Math.floor(h / page.height));
      var sharp = SpielPage.prescaled || (SpielPage.prescaled = document.createElement('canvas'));
      if (sharp.width !== page.width * fx || sharp.height !== page.height * fy) {
        sharp.width = page.width * fx;
        sharp.height = page.height * fy;
      }
      var sc = sharp.getContext('2d');
      sc.imageSmoothingEnabled = false;
      sc.drawImage(page, 0, 0, sharp.width, sharp.height);
      var c = screen.getContext('2d', {alpha: false});
      c.fillStyle = '#000';
      c.fillRect(0, 0, width, height);
      c.imageSmoothingEnabled = true;
      c.imageSmoothingQuality = 'low';
      c.drawImage(sharp, x, y, w, h);
    },

    // The rules beside or below the picture: open from the start where the
    // screen has room for both, and the picture follows their size. Opening
    // or closing them gives the keys back to the game.
    attachRules: function(keys) {
      var rules = SpielPage.element('rules');
      if (!rules) return;
      if (window.matchMedia('(min-aspect-ratio: 3/2) and (min-width: 60em)').matches) rules.open = true;
      rules.addEventListener('toggle', function() { keys.focus({preventScroll: true}); });
      if (window.ResizeObserver) new ResizeObserver(SpielPage.composite).observe(SpielPage.element('screen'));
    },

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

    // Test and demonstration runs may fix the time of day with
    // ?clock=HH:MM:SS.CC[,HH:MM:SS.CC...]: the n-th reading goes to the n-th
    // request, the last one repeats.
    fixedClock: function() {
      if (SpielPage.clockReadings === null) {
        SpielPage.clockReadings = [];
        var wanted = new URLSearchParams(window.location.search).get('clock') || '';
        wanted.split(',').forEach(function(text) {
          var m = /^(\d\d):(\d\d):(\d\d)\.(\d\d)$/.exec(text);
          if (m) SpielPage.clockReadings.push([+m[1], +m[2], +m[3], +m[4]]);
        });
      }
      var r = SpielPage.clockReadings;
      if (!r.length) return null;
      return r[Math.min(SpielPage.clockReads++, r.length - 1)];
    },
  },

  spiel_web_attach__deps: ['$SpielPage', 'spiel_web_toggle_fullscreen'],
  spiel_web_attach: function(user, onText, typeBuffer, typeCapacity, textBuffer, textCapacity) {
    var keys = SpielPage.element('keys');
    // One character always stays in the field, so that an on-screen
    // keyboard's Backspace has something to delete and reports it.
    var kept = ' ';
    var reset = function() {
      keys.value = kept;
      keys.setSelectionRange(kept.length, kept.length);
    };
    var deliver = function(inputType, text) {
      stringToUTF8(inputType, typeBuffer, typeCapacity);
      var chars = Array.from(text || '');
      var at = 0;
      do {
        var n = Math.min(textCapacity, chars.length - at);
        for (var i = 0; i < n; ++i) HEAPU32[(textBuffer >> 2) + i] = chars[at + i].codePointAt(0);
        SpielPage.insertedCount = n;
        {{{ makeDynCall('vi', 'onText') }}}(user);
        at += n;
      } while (at < chars.length);
    };
    keys.addEventListener('input', function(e) {
      SpielPage.startAudio();
      if (e.isComposing) return;  // the whole composition comes at its end
      // The field held only `kept`, the caret at its end, so what follows it
      // is what came in; the event's data can lack line breaks of a paste.
      var text = keys.value.startsWith(kept) ? keys.value.slice(kept.length) : (e.data || '');
      deliver(e.inputType || 'insertText', text);
      reset();
    });
    // A long paste is taken before the browser puts it into the field: laying
    // out many thousand characters there stalls the page for far longer than
    // the game takes to read them (0.4 s for 100,000).
    var kLongPaste = 1024;
    keys.addEventListener('beforeinput', function(e) {
      if (e.isComposing || (e.inputType !== 'insertText' && e.inputType !== 'insertFromPaste')) return;
      var text = e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
      if (text.length < kLongPaste) return;
      e.preventDefault();
      SpielPage.startAudio();
      deliver(e.inputType, text);
      reset();
    });
    keys.addEventListener('compositionend', function(e) {
      deliver('insertText', e.data);
      reset();
    });
    var focusKeys = function() {
      var active = document.activeElement;
      if (active !== keys && active !== SpielPage.element('new-game')) keys.focus({preventScroll: true});
    };
    window.addEventListener('keydown', function() {
      SpielPage.startAudio();
      focusKeys();
    }, true);
    // A tap on the picture brings up the on-screen keyboard.
    SpielPage.element('screen').addEventListener('pointerdown', function(e) {
      e.preventDefault();
      SpielPage.startAudio();
      keys.focus({preventScroll: true});
    });
    SpielPage.element('fullscreen').addEventListener('click', function() {
      SpielPage.startAudio();
      _spiel_web_toggle_fullscreen();
      keys.focus({preventScroll: true});
    });
    window.addEventListener('resize', SpielPage.composite);
    document.addEventListener('fullscreenchange', SpielPage.composite);
    SpielPage.attachRules(keys);
    reset();
    keys.focus({preventScroll: true});
  },

  spiel_web_inserted_count__deps: ['$SpielPage'],
  spiel_web_inserted_count: function() { return SpielPage.insertedCount; },

  spiel_web_show__deps: ['$SpielPage'],
  spiel_web_show: function(rgba, width, height) {
    var page = SpielPage.element('page');
    if (page.width !== width || page.height !== height) {
      page.width = width;
      page.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    page.getContext('2d', {willReadFrequently: true}).putImageData(new ImageData(pixels, width, height), 0, 0);
    SpielPage.composite();
  },

  spiel_web_announce__deps: ['$SpielPage'],
  spiel_web_announce: function(text, count) {
    var log = SpielPage.element('log');
    var line = document.createElement('p');
    line.textContent = String.fromCodePoint.apply(null, Array.from(HEAPU32.subarray(text >> 2, (text >> 2) + count)));
    log.appendChild(line);
    while (log.childNodes.length > 100) log.removeChild(log.firstChild);
  },

  spiel_web_beep__deps: ['$SpielPage'],
  spiel_web_beep: function() {
    var audio = SpielPage.audio;
    // One beep sounds, one more may wait its turn, as the window's beeper
    // does: a paste of refused characters gives two beeps, not thousands of
    // tones at once, each louder than the last.
    if (!audio || SpielPage.sounding >= 2) return;
    ++SpielPage.sounding;
    audio.resume().then(function() {
      // 800 Hz for 200 ms, a square wave with rounded edges and a soft onset,
      // after the one sounding.
      var t = Math.max(audio.currentTime, SpielPage.beepEnd);
      SpielPage.beepEnd = t + 0.2;
      var tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      var smooth = audio.createBiquadFilter();
      smooth.type = 'lowpass';
      smooth.frequency.value = 4000;
      var gain = audio.createGain();
      gain.gain.setValueAtTime(0, t);
      gain.gain.linearRampToValueAtTime(0.18, t + 0.005);
      gain.gain.setValueAtTime(0.18, t + 0.195);
      gain.gain.linearRampToValueAtTime(0, t + 0.2);
      tone.connect(smooth).connect(gain).connect(audio.destination);
      tone.onended = function() {
        if (--SpielPage.sounding === 0) audio.suspend();
      };
      tone.start(t);
      tone.stop(t + 0.2);
    }, function() { --SpielPage.sounding; });
  },

  spiel_web_time__deps: ['$SpielPage'],
  spiel_web_time: function(out) {
    var t = SpielPage.fixedClock();
    if (!t) {
      var d = new Date();
      t = [d.getHours(), d.getMinutes(), d.getSeconds(), Math.floor(d.getMilliseconds() / 10)];
    }
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = t[i];
  },

  spiel_web_toggle_fullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
  },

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

  spiel_web_wake__deps: ['$SpielPage'],
  spiel_web_wake: function() {
    var wakeUp = SpielPage.wakeUp;
    if (!wakeUp) return;
    SpielPage.wakeUp = null;
    // After the event handler, which is running WebAssembly now, has returned.
    Promise.resolve().then(wakeUp);
  },

  // After the end the last screen stays with the button. The button does not
  // take the focus, so that keys typed ahead of the end (or a second Enter)
  // do not press it: a click or tap on it or on the picture, or a key pressed
  // a moment after the end, starts the new game.
  spiel_web_await_new_game__deps: ['$SpielPage', '$Asyncify'],
  spiel_web_await_new_game: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      SpielPage.element('screen').setAttribute('aria-busy', 'false');
      var button = SpielPage.element('new-game'), screen = SpielPage.element('screen');
      var endedAt = performance.now();
      var onKey = function(e) {
        if (e.repeat || e.altKey || e.ctrlKey || e.metaKey || /^(Alt|Control|Shift|Meta|CapsLock|F11|Tab)$/.test(e.key)) return;
        if (performance.now() - endedAt < SpielPage.typedAheadMilliseconds) return;
        // Neither typed into the new game nor Enter on a focused button.
        e.preventDefault();
        e.stopImmediatePropagation();
        start();
      };
      var start = function() {
        window.removeEventListener('keydown', onKey, true);
        screen.removeEventListener('pointerdown', start);
        button.onclick = null;
        button.hidden = true;
        SpielPage.clockReads = 0;
        SpielPage.element('keys').focus({preventScroll: true});
        SpielPage.element('screen').setAttribute('aria-busy', 'true');
        wakeUp();
      };
      button.hidden = false;
      button.onclick = start;
      window.addEventListener('keydown', onKey, true);
      screen.addEventListener('pointerdown', start);
    });
  },
});
