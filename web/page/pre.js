// Runs inside idlemine.js before the game: the save folder (/save) comes from IndexedDB and
// goes back there as the game writes it; settings.toml, fetched by the page, is put in place.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  if (typeof Module.idlemineSettingsText === 'string')
    FS.writeFile('/settings.toml', Module.idlemineSettingsText);
  addRunDependency('idlemine-save');
  FS.syncfs(true, function (err) {
    if (err) {
      // The game does not start on an empty save while the real one may still be there.
      Module.idlemineRefused('The saved game cannot be read from this browser\'s storage (' + err + ').');
      return;
    }
    removeRunDependency('idlemine-save');
  });
});

(function () {
  var busy = false, again = false, synced = '';
  // What the folder holds, by name, time and size: a change means a copy is due.
  function signature() {
    var parts = [];
    FS.readdir('/save').forEach(function (name) {
      if (name === '.' || name === '..') return;
      var st = FS.stat('/save/' + name);
      parts.push(name + ':' + st.mtime.getTime() + ':' + st.size);
    });
    return parts.join('|');
  }
  // Called after every frame (cheap when nothing changed) and, with now set, when the tab
  // is hidden or closed: then a copy starts even while another is under way.
  Module.idleminePersist = function (now) {
    if (busy && !now) { again = true; return; }
    var sig = signature();
    if (sig === synced) return;
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('idlemine: the save could not be copied to IndexedDB: ' + err);
      else synced = sig;
      if (again) { again = false; Module.idleminePersist(false); }
    });
  };
})();
