'use strict';

// The page: the window's settings, a score file, 集計, and what came of it:
// the faults as the error viewer lists them, or the report files and their
// sheets. Everything happens here, in this browser; nothing is sent.
(() => {
  const $ = (id) => document.getElementById(id);

  // The window's limits and defaults; the engine's own replace them when it starts.
  const TEXT_SETTINGS = {
    exam: { what: '試験名', maxBytes: 29 },
    grade: { what: '学年', maxBytes: 9 },
  };
  const COUNT_SETTINGS = {
    'subjects-per-page': { min: 1, max: 20, fallback: 15 },
    'classes-per-page': { min: 1, max: 12, fallback: 7 },
  };
  // The name's part that tells the formats apart: 学年TeX.tex, 学年CSV.csv.
  const FORMAT_TAGS = { latex: 'TeX', csv: 'CSV', text: 'TXT', pdf: 'PDF' };
  const OUTCOME_TEXTS = {
    processed: '集計作業が終了しました',
    faults: 'データファイルにエラーあり：下の「エラー箇所の表示」のとおりです。',
    not_a_score_file: 'データファイルにエラーあり：コテナのデータではない',
    cannot_open: 'オープンエラー：データファイルを開くことができない。',
  };
  // After a setting changes, the reports are made again once typing pauses.
  const RERUN_DELAY_MS = 400;
  // A score file at every limit is some 100 KB; a file far beyond that is
  // something else, and reading it whole could exhaust the browser's memory.
  const MAX_SCORE_FILE_BYTES = 32 << 20;
  const NO_FILE_TEXT = 'まだファイルを開いていません。';
  const PAGE_TITLE = document.title;
  // What a score file is, for a teacher who opened something else.
  const SCORE_FILE_HINT = '得点ファイルは「F,KOTENA」の行で始まる CSV ファイルです。書き方は「使い方」の「[2] 入力データファイルの書式」にあります。';

  const state = {
    engine: null,
    scoreFile: null,  // {name, bytes}
    run: null,        // the last run: {settings, result}
    busy: false,
    runs: 0,
    rerunTimer: 0,
    rerunWanted: false,  // a setting changed while a run was under way
    printTicket: 0,      // the print being prepared; a newer one, or a new run, abandons it
    preparingPrint: false,
    blobUrls: [],
  };
  const accepted = {};  // the last accepted text of each text box

  // ---- settings ----

  function chosen(name) {
    return document.querySelector(`input[name="${name}"]:checked`).value;
  }

  function currentSettings() {
    return {
      exam: $('exam').value,
      grade: $('grade').value,
      mode: chosen('mode'),
      format: chosen('format'),
      subjectsPerPage: countSetting($('subjects-per-page')),
      classesPerPage: countSetting($('classes-per-page')),
      roster: $('roster').checked,
      analysis: $('analysis').checked,
      paper: $('paper').value,
    };
  }

  function fillList(list, names) {
    list.replaceChildren(...names.map((name) => {
      const option = document.createElement('option');
      option.value = name;
      return option;
    }));
  }

  const refusalTimers = {};
  function tellRefusal(id, text) {
    const box = $(`${id}-refusal`);
    box.textContent = text;
    clearTimeout(refusalTimers[id]);
    refusalTimers[id] = setTimeout(() => { box.textContent = ''; }, 5000);
  }

  // As the window's boxes: a character CP932 cannot hold is not taken, and
  // what does not fit is cut to the room left.
  function checkText(input) {
    const { what, maxBytes } = TEXT_SETTINGS[input.id];
    if (!state.engine) return;
    const result = acceptSettingText(accepted[input.id], input.value, input.selectionEnd ?? input.value.length, maxBytes,
                                     (text) => state.engine.cp932Length(text));
    if (result.text !== input.value) {
      input.value = result.text;
      const caret = result.cursor ?? result.text.length;
      input.setSelectionRange(caret, caret);
    }
    if (result.refusal === 'unencodable') tellRefusal(input.id, 'この文字は使えない');
    if (result.refusal === 'too_long') {
      tellRefusal(input.id, `${what}は全角${Math.floor(maxBytes / 2)}文字（半角${maxBytes}文字）までです。`);
    }
    const changed = accepted[input.id] !== result.text;
    accepted[input.id] = result.text;
    if (changed) settingsChanged();
  }

  // A count as the window's spin boxes hold it: within its range, and the
  // default when the box holds no number.
  function countSetting(input) {
    const { min, max, fallback } = COUNT_SETTINGS[input.id];
    const value = Number.parseInt(input.value, 10);
    return Number.isNaN(value) ? fallback : Math.min(Math.max(value, min), max);
  }

  function checkCount(input) {
    const value = String(countSetting(input));
    if (input.value !== value) input.value = value;
    settingsChanged();
  }

  function showMode() {
    const track = chosen('mode') === 'track';
    const [first, second] = $('mode-mark').children;
    first.textContent = track ? '類' : '学';
    second.textContent = track ? '型' : '年';
  }

  // ---- the score file ----

  async function openFile(file) {
    if (!file) return;
    let bytes = null;
    let refusal = '';
    if (file.size > MAX_SCORE_FILE_BYTES) {
      refusal = `ファイル「${file.name}」は得点ファイルとしては大きすぎる（${sizeText(file.size)}）。`;
    } else {
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        refusal = `オープンエラー：ファイル「${file.name}」を開けない。`;
      }
    }
    // A file not taken leaves nothing of the one before: 集計 would run that
    // one again while the teacher thinks of the new one.
    state.scoreFile = bytes ? { name: file.name, bytes } : null;
    state.run = null;
    clearResults();
    const name = $('file-name');
    name.classList.toggle('none', !bytes);
    name.textContent = bytes ? `${file.name}（${sizeText(bytes.length)}）` : NO_FILE_TEXT;
    document.title = bytes ? `コテナ － ${file.name}` : PAGE_TITLE;
    if (bytes) showStatus('設定を確かめて「集計」を押してください。', '');
    else showStatus(refusal, 'fault', 'ファイルは開いていません。得点ファイルを選び直してください。');
    updateControls();
  }

  function sizeText(bytes) {
    if (bytes < 1024) return `${bytes} バイト`;
    if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(bytes < 10240 ? 1 : 0)} KB`;
    return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
  }

  // Files dropped anywhere on the page open, and never replace the page.
  function wireDropping() {
    let depth = 0;
    const carriesFiles = (event) => Array.from(event.dataTransfer?.types ?? []).includes('Files');
    document.addEventListener('dragenter', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      ++depth;
      $('drop-mark').hidden = false;
    });
    document.addEventListener('dragleave', (event) => {
      if (!carriesFiles(event)) return;
      if (--depth <= 0) {
        depth = 0;
        $('drop-mark').hidden = true;
      }
    });
    document.addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      depth = 0;
      $('drop-mark').hidden = true;
      const file = event.dataTransfer?.files?.[0];
      if (file) openFile(file);
    });
  }

  // ---- running ----

  // `detail`, when given, is a line of its own under the text.
  function showStatus(text, kind, detail = '') {
    const status = $('status');
    status.textContent = text;
    if (detail) {
      const line = document.createElement('span');
      line.className = 'detail';
      line.textContent = detail;
      status.append(line);
    }
    status.className = `status ${kind}`;
  }

  function setState(name) {
    document.body.dataset.state = name;
  }

  function updateControls() {
    $('run').disabled = state.busy || !state.engine || !state.scoreFile;
    $('print').disabled = state.busy || state.preparingPrint;
    $('save-zip').disabled = state.busy;
  }

  // Lets the browser paint what the page says before the engine takes the thread.
  function painted() {
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }

  // Ends a run: the page says so (for the teacher and for the tests), and a
  // setting changed meanwhile makes the reports again.
  function endRun(stateName) {
    state.busy = false;
    updateControls();
    setState(stateName);
    document.body.dataset.runs = String(++state.runs);
    if (state.rerunWanted) {
      state.rerunWanted = false;
      settingsChanged();
    }
  }

  async function runEngine(settings, again) {
    if (!state.engine || !state.scoreFile) return;
    if (state.busy) {
      state.rerunWanted = true;
      return;
    }
    clearTimeout(state.rerunTimer);
    state.busy = true;
    updateControls();
    setState('busy');
    $('results').classList.add('stale');
    showStatus(again ? '新しい設定で作り直しています…' : '集計しています…', 'busy');
    await painted();
    performance.mark('kotena-run-start');
    let result;
    try {
      result = await state.engine.run({
        fileName: state.scoreFile.name,
        bytes: state.scoreFile.bytes,
        exam: settings.exam,
        grade: settings.grade,
        mode: settings.mode,
        format: settings.format,
        subjectsPerPage: settings.subjectsPerPage,
        classesPerPage: settings.classesPerPage,
        roster: settings.roster,
        analysis: settings.analysis,
        paper: settings.paper,
      });
    } catch (error) {
      state.run = null;
      clearResults();
      showStatus(`集計できなかった：${error && error.message ? error.message : error}`, 'fault');
      endRun('failed');
      return;
    }
    performance.mark('kotena-run-end');
    performance.measure('kotena-run', 'kotena-run-start', 'kotena-run-end');
    state.run = { settings, result };
    showResult(again);
    endRun(result.outcome);
  }

  function settingsChanged() {
    // Only made reports follow the settings; faults come from the file alone.
    if (!state.run || state.run.result.outcome !== 'processed') return;
    if (state.busy) {
      state.rerunWanted = true;
      return;
    }
    clearTimeout(state.rerunTimer);
    $('results').classList.add('stale');
    state.rerunTimer = setTimeout(() => runEngine(currentSettings(), true), RERUN_DELAY_MS);
  }

  // ---- results ----

  function revokeUrls() {
    for (const url of state.blobUrls) URL.revokeObjectURL(url);
    state.blobUrls = [];
  }

  function clearResults() {
    revokeUrls();
    $('faults').hidden = true;
    $('results').hidden = true;
    $('fault-list').replaceChildren();
    $('file-list').replaceChildren();
    preview.clear();
    ++state.printTicket;
    emptyPrint();
  }

  // A glide to what a run made, or a jump for those who asked their system
  // for less motion.
  function scrolling() {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 'instant' : 'smooth';
  }

  function showResult(again) {
    const { result } = state.run;
    clearResults();
    switch (result.outcome) {
      case 'processed':
        showStatus(again ? '新しい設定で作り直しました。' : OUTCOME_TEXTS.processed, 'ok');
        showFiles();
        showSheets();
        $('results').classList.remove('stale');
        $('results').hidden = false;
        // The files and sheets lie below the settings; a new setting's run leaves the view be.
        if (!again) $('results').scrollIntoView({ block: 'start', behavior: scrolling() });
        break;
      case 'faults':
        showStatus(OUTCOME_TEXTS.faults, 'fault');
        showFaults();
        $('faults').hidden = false;
        $('faults').scrollIntoView({ block: 'nearest', behavior: scrolling() });
        break;
      case 'not_a_score_file':
        showStatus(OUTCOME_TEXTS.not_a_score_file, 'fault', SCORE_FILE_HINT);
        break;
      default:
        showStatus(OUTCOME_TEXTS[result.outcome] ?? (result.message || '集計できなかった。'), 'fault');
        break;
    }
  }

  // The entry's line number, written after the score file's name as the
  // passes write it: "demo.csv 12 行目の…".
  function lineNumberOf(entry, fileName) {
    if (!entry.startsWith(`${fileName} `)) return null;
    const match = /^(\d+) 行目/.exec(entry.slice(fileName.length + 1));
    return match ? Number(match[1]) : null;
  }

  // Control characters of a score-file line as their visible symbols, so a
  // tab or a lone CR shows where it stands.
  function shownLine(text) {
    return text.replace(/[\u0000-\u001f]/g, (c) => String.fromCharCode(0x2400 + c.charCodeAt(0)));
  }

  function quotedLine(text) {
    const span = document.createElement('span');
    span.className = 'quoted';
    span.textContent = text;
    span.title = text;
    return span;
  }

  function showFaults() {
    const { result } = state.run;
    const list = $('fault-list');
    for (const fault of result.faults) {
      const item = document.createElement('li');
      const entry = document.createElement('span');
      entry.className = 'entry';
      entry.textContent = fault.entry;
      item.append(entry);
      if (fault.character !== '') item.append(quotedLine(`　文字：「${fault.character}」`));
      if (fault.line !== '') {
        const number = lineNumberOf(fault.entry, state.scoreFile.name);
        const text = shownLine(fault.line);
        item.append(quotedLine(number != null ? `　${number} 行目：${text}` : `　${text}`));
      }
      list.append(item);
    }
  }

  function download(name, bytes, type = 'application/octet-stream') {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function showFiles() {
    const { result, settings } = state.run;
    const list = $('file-list');
    for (const file of result.files) {
      const url = URL.createObjectURL(new Blob([file.bytes], { type: 'application/octet-stream' }));
      state.blobUrls.push(url);
      const link = document.createElement('a');
      link.className = 'button';
      link.href = url;
      link.download = file.name;
      link.title = `${file.name} を保存します。`;
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = sizeText(file.bytes.length);
      link.append(file.name, size);
      const item = document.createElement('li');
      item.append(link);
      list.append(item);
    }
    $('zip-row').hidden = result.files.length === 0;
    $('save-zip').textContent = `すべてまとめて保存（${zipName()}）`;
    $('downloads-note').textContent = settings.format === 'pdf'
      ? 'PDF ファイルは、下の「印刷…」で作ります。印刷の画面で、送信先（プリンタ）を「PDF に保存」にしてください。'
      : 'ファイル名を押すと、そのファイルを保存します。中身はコテナの「ファイルへの出力」と同じです。';
  }

  function zipName() {
    const base = state.scoreFile.name.replace(/\.[^.]*$/, '') || 'コテナ';
    return `${base}_${FORMAT_TAGS[state.run.settings.format]}.zip`;
  }

  function reportLabels() {
    const cohort = state.run.settings.mode === 'track' ? '類型' : '学年';
    return [`${cohort}：成績一覧表`, '平均：平均点一覧表・受験者総数一覧表', '学級：集計結果・個人票',
            `成績分析：${cohort}と組ごとの統計と分布`, '個人成績票：一人一枚の成績票'];
  }

  function chosenReports() {
    const choice = Number($('report-choice').value);
    const all = state.run.result.reports.map((_, index) => index);
    // すべて is the three reports, as in the window; the analysis is printed one document at a time.
    return choice < 0 ? all.slice(0, 3) : all.filter((index) => index === choice);
  }

  function showSheets() {
    const { result, settings } = state.run;
    const labels = reportLabels();
    const select = $('report-choice');
    const before = select.value || '-1';
    const cohort = settings.mode === 'track' ? '類型' : '学年';
    const offered = labels.slice(0, result.reports.length);
    const options = [['-1', `すべて（${cohort}・平均・学級）`], ...offered.map((label, index) => [String(index), label])];
    select.replaceChildren(...options.map(([value, text]) => new Option(text, value)));
    select.value = before;
    // An analysis document chosen before the box was cleared is gone.
    if (select.selectedIndex < 0) select.value = '-1';
    const reports = chosenReports();
    const total = reports.reduce((sum, index) => sum + result.reports[index].sheets, 0);
    $('sheet-count').textContent = `${total} 枚`;
    preview.show(state.engine, result.reports, reports, settings.paper, labels);
  }

  // ---- printing ----

  const printable = () => state.run && state.run.result.outcome === 'processed' && !state.busy;

  // 印刷: the chosen sheets put up at their own size a few at a time, with
  // the count on the screen, then the browser's print dialog.
  async function printSheets() {
    if (!printable() || state.preparingPrint) return;
    const ticket = ++state.printTicket;
    const choice = $('report-choice').value;
    state.preparingPrint = true;
    updateControls();
    const status = $('print-status');
    const filled = await Sheets.fillForPrint(
      $('sheets-print'), $('page-size'), state.engine, state.run.result.reports, chosenReports(), state.run.settings.paper,
      (done, total) => { status.textContent = `印刷の準備をしています… ${done} / ${total} 枚`; },
      () => ticket === state.printTicket && choice === $('report-choice').value);
    state.preparingPrint = false;
    status.textContent = '';
    updateControls();
    if (!filled || ticket !== state.printTicket) return;
    document.body.classList.add('printing-sheets');
    window.print();
  }

  // The browser's own print command (Ctrl+P) waits for nothing: all at once.
  function fillPrintNow() {
    if (!printable() || document.body.classList.contains('printing-sheets')) return;
    ++state.printTicket;
    Sheets.fillForPrintNow($('sheets-print'), $('page-size'), state.engine, state.run.result.reports, chosenReports(),
                           state.run.settings.paper);
    document.body.classList.add('printing-sheets');
  }

  function emptyPrint() {
    document.body.classList.remove('printing-sheets');
    $('sheets-print').replaceChildren();
  }

  // ---- the manual ----

  // The window's manual: prose wraps under the text after its lead (「　・」,
  // 「(1) 」), tables and samples keep their lines whole.
  function fillManual() {
    const box = $('manual-text');
    if (!state.engine || box.childElementCount > 0) return;
    for (const line of state.engine.manualLines()) {
      const row = document.createElement('div');
      if (line.wraps) {
        row.className = 'wraps';
        const lead = document.createElement('span');
        lead.className = 'lead';
        lead.textContent = line.text.slice(0, line.lead);
        const rest = document.createElement('span');
        rest.textContent = line.text.slice(line.lead);
        row.append(lead, rest);
      } else {
        row.textContent = line.text === '' ? '\u00a0' : line.text;
      }
      box.append(row);
    }
  }

  function showManual() {
    fillManual();
    $('manual').showModal();
  }

  // ---- start ----

  const preview = new Sheets.Preview($('preview'));

  function wire() {
    for (const id of Object.keys(TEXT_SETTINGS)) {
      const input = $(id);
      accepted[id] = input.value;
      input.addEventListener('input', (event) => {
        if (!event.isComposing) checkText(input);
      });
      input.addEventListener('compositionend', () => checkText(input));
    }
    for (const id of Object.keys(COUNT_SETTINGS)) $(id).addEventListener('change', () => checkCount($(id)));
    for (const radio of document.querySelectorAll('input[name="mode"]')) {
      radio.addEventListener('change', () => { showMode(); settingsChanged(); });
    }
    for (const radio of document.querySelectorAll('input[name="format"]')) {
      radio.addEventListener('change', settingsChanged);
    }
    $('roster').addEventListener('change', settingsChanged);
    $('analysis').addEventListener('change', settingsChanged);
    $('paper').addEventListener('change', settingsChanged);
    $('report-choice').addEventListener('change', () => { if (state.run) showSheets(); });

    $('score-file').addEventListener('change', (event) => {
      openFile(event.target.files[0]);
      // The same file chosen again, after correcting it, opens again.
      event.target.value = '';
    });
    wireDropping();
    $('run').addEventListener('click', () => runEngine(currentSettings(), false));
    $('save-error').addEventListener('click', () => {
      if (state.run) download('Error.txt', state.run.result.errorTxt, 'text/plain');
    });
    $('save-zip').addEventListener('click', () => {
      if (state.run && !state.busy) download(zipName(), ZipFile.build(state.run.result.files), 'application/zip');
    });
    $('print').addEventListener('click', printSheets);
    window.addEventListener('beforeprint', fillPrintNow);
    window.addEventListener('afterprint', emptyPrint);
    $('manual-open').addEventListener('click', showManual);
    $('manual-close').addEventListener('click', () => $('manual').close());
  }

  // The engine's choices, defaults and limits, so that the page cannot drift
  // from the window's.
  function takeEngineSettings(engine) {
    fillList($('exam-names'), engine.examNames());
    fillList($('grade-names'), engine.gradeNames());
    const limits = engine.limits();
    TEXT_SETTINGS.exam.maxBytes = limits.examChars;
    TEXT_SETTINGS.grade.maxBytes = limits.gradeChars;
    const defaults = engine.defaults();
    const counts = [['subjects-per-page', limits.subjectsPerPage, defaults.subjectsPerPage],
                    ['classes-per-page', limits.classesPerPage, defaults.classesPerPage]];
    for (const [id, [min, max], fallback] of counts) {
      Object.assign(COUNT_SETTINGS[id], { min, max, fallback });
      Object.assign($(id), { min, max });
    }
    // What the teacher typed while the engine started stays when it fits.
    for (const id of Object.keys(TEXT_SETTINGS)) {
      const input = $(id);
      const length = engine.cp932Length(input.value);
      if (length < 0 || length > TEXT_SETTINGS[id].maxBytes) input.value = defaults[id];
      accepted[id] = input.value;
    }
  }

  // A small score file run once, before the teacher's: the browser compiles
  // the engine's code as it is first called, and the teacher's first run
  // would wait for that.
  function warmUpFile() {
    const subjects = Array.from({ length: 10 }, (_, s) => `科目${s}`);
    const lines = ['F,KOTENA', `#,組,番,氏名,${subjects.join(',')}`];
    for (let c = 1; c <= 3; ++c) {
      for (let n = 1; n <= 20; ++n) {
        lines.push(`$,${c},${n},生徒${c}-${n},${subjects.map((_, s) => (c * 37 + n * 11 + s * 7) % 101).join(',')}`);
      }
    }
    return new TextEncoder().encode(`${lines.join('\r\n')}\r\n`);
  }

  function warmUp() {
    // The engine keeps only its last run: never after one of the teacher's.
    if (state.busy || state.runs > 0) return;
    try {
      state.engine.run({ fileName: 'warm-up.csv', bytes: warmUpFile() });
    } catch {
      // Only a head start.
    }
  }

  async function start() {
    wire();
    showMode();
    setState('loading');
    try {
      if (typeof KotenaEngine !== 'function') throw new Error('no engine');
      state.engine = await KotenaEngine();
    } catch (error) {
      setState('failed');
      showStatus('このブラウザーではコテナが動きません。Edge、Chrome、Firefox の新しい版で開いてください。', 'fault');
      return;
    }
    takeEngineSettings(state.engine);
    const version = state.engine.version();
    $('version').textContent = version;
    $('footer-version').textContent = `${version}　ブラウザ版`;
    updateControls();
    setState('ready');
    performance.mark('kotena-ready');
    (window.requestIdleCallback || setTimeout)(warmUp);
  }

  start();
})();
