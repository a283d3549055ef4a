// The back end's calls into the page (web/page.js), linked into quinterra.js with --js-library.
// The page hands its side to the module as Module.page; everything here only forwards.
mergeInto(LibraryManager.library, {
  quinterra_page_has_input: function () {
    return Module['page'].hasInput() ? 1 : 0;
  },

  // The one import that may unwind the stack (ASYNCIFY_IMPORTS): the program sleeps in the page's
  // promise until input arrives or the delay passes.
  quinterra_page_wait: function (delayMs) {
    return Asyncify.handleAsync(function () {
      return Module['page'].waitForInput(delayMs);
    });
  },

  quinterra_page_next_event: function (fields, text, textSize) {
    var event = Module['page'].nextEvent();
    if (!event) {
      return 0;
    }
    HEAP32[(fields >> 2) + 0] = event.x | 0;
    HEAP32[(fields >> 2) + 1] = event.y | 0;
    HEAP32[(fields >> 2) + 2] = event.tick | 0;
    HEAP32[(fields >> 2) + 3] = event.key | 0;
    HEAP32[(fields >> 2) + 4] = event.control ? 1 : 0;
    HEAP32[(fields >> 2) + 5] = event.shift ? 1 : 0;
    stringToUTF8(event.text || '', text, textSize);
    return event.kind;
  },

  quinterra_page_present: function (rgba, screenWidth, screenHeight, rects, count) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, screenWidth * screenHeight * 4);
    var parts = [];
    for (var i = 0; i < count; ++i) {
      var at = (rects >> 2) + i * 4;
      parts.push({ left: HEAP32[at], top: HEAP32[at + 1], width: HEAP32[at + 2], height: HEAP32[at + 3] });
    }
    Module['page'].present(new ImageData(pixels, screenWidth, screenHeight), parts);
  },

  quinterra_page_set_title: function (title, length) {
    Module['page'].setTitle(UTF8ToString(title, length));
  },

  quinterra_page_text_entry: function (active, digitsOnly, left, top, right, bottom) {
    Module['page'].setTextEntry(active ? { digitsOnly: !!digitsOnly, left: left, top: top, right: right, bottom: bottom } : null);
  },

  quinterra_page_describe: function (text, textLength, changes, changesLength) {
    Module['page'].describe(UTF8ToString(text, textLength), UTF8ToString(changes, changesLength));
  },

  quinterra_page_dialog: function (open, message, messageLength) {
    Module['page'].dialog(!!open, UTF8ToString(message, messageLength));
  },

  quinterra_page_load_records: function () {
    var text = Module['page'].loadRecords();
    if (text === null || text === undefined) {
      return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  quinterra_page_load_records__deps: ['malloc'],

  quinterra_page_save_records: function (regText, length) {
    Module['page'].saveRecords(UTF8ToString(regText, length));
  },

  quinterra_page_records_unreadable: function (reason, length) {
    Module['page'].recordsUnreadable(UTF8ToString(reason, length));
  },

  // The bytes as they are in the file: the importer reads UTF-16 as well as UTF-8.
  quinterra_page_import_bytes: function (size) {
    var bytes = Module['page'].importBytes();
    if (!bytes) {
      return 0;
    }
    var copy = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, copy);
    HEAP32[size >> 2] = bytes.length;
    return copy;
  },
  quinterra_page_import_bytes__deps: ['malloc'],

  quinterra_page_import_checked: function (reason, length) {
    Module['page'].importChecked(UTF8ToString(reason, length));
  },

  quinterra_page_imported: function (reason, length) {
    Module['page'].imported(UTF8ToString(reason, length));
  },

  quinterra_page_ended: function (exitCode) {
    Module['page'].ended(exitCode);
  },
});
