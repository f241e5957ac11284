/*
 * コテナの集計エンジン (WebAssembly) をページから使うための薄い包み。
 *
 * kotena.html の作り方 (web/make_page.py): ページのひな形 web/page/kotena.html の中の
 * HTML コメント「KOTENA_ENGINE」をエンジンの JS とこのファイルを入れた script 要素に、
 * 「KOTENA_SCRIPT name.js」を web/page/name.js を入れた script 要素に、
 * 「KOTENA_STYLE name.css」を web/page/name.css を入れた style 要素に置き換えて
 * 1 つのファイルにする (コメントの形は make_page.py の説明のとおり)。
 * エンジンの JS (-sMODULARIZE -sEXPORT_NAME=KotenaEngine, WebAssembly は base64 で
 * 中に入っている) のすぐ後にこのファイルが続き、KotenaEngine をこの包みに置き換える。
 * WebAssembly を動かすので、ページの Content-Security-Policy の script-src には
 * 'unsafe-inline' のほか 'wasm-unsafe-eval' が要る。通信は一切しない。
 *
 *   const engine = await KotenaEngine();
 *
 *   engine.version()      "コテナ 4.0"
 *   engine.examNames()    試験名の 14 の選択肢 (ウィンドウと同じ順)
 *   engine.gradeNames()   学年の選択肢 ("１年", "２年", "３年")
 *   engine.defaults()     {exam, grade, mode: 'grade'|'track',
 *                          format: 'latex'|'csv'|'text'|'pdf',
 *                          subjectsPerPage, classesPerPage, roster: false, analysis: false,
 *                          paper: 'b4'}
 *   engine.limits()       {examChars, gradeChars, subjectsPerPage: [min, max],
 *                          classesPerPage: [min, max]}
 *                         examChars, gradeChars はシフトJIS のバイト数
 *                         (全角 1 文字が 2、半角が 1)。ウィンドウと同じく 29 と 9。
 *   engine.cp932Length(text)
 *                         text のシフトJIS (CP932) でのバイト数。表せない文字を
 *                         含むときは -1。入力欄をウィンドウと同じく制限するのに使う。
 *
 *   engine.run({fileName, bytes, exam, grade, mode, format,
 *               subjectsPerPage, classesPerPage, roster, analysis, paper})
 *     fileName: 成績ファイルの名前 (パスを含まない。'/' や NUL を含む名前、
 *       空、'.'、'..' は TypeError)。Error.txt の記録にはこの名前が載る。
 *     bytes: Uint8Array、ファイルの中身 (シフトJIS または UTF-8)。
 *     exam, grade: ウィンドウの欄と同じく CP932 に直して 29 / 9 バイトで切る
 *       (2 バイト文字の途中では切らない)。表せない文字を含むと空になる
 *       (ウィンドウでは入力できないので、ページ側で cp932Length で止める)。
 *     省略した項目は defaults() の値。
 *   -> {outcome: 'processed'|'faults'|'not_a_score_file'|'cannot_open',
 *       message,   // not_a_score_file と cannot_open ではウィンドウの文言、他は ''
 *       faults: [{entry, line, character}],
 *                  // entry: 記録の 1 項目 (UTF-8)。line: その項目が指す成績ファイルの
 *                  // 行 (文字に直したもの)、指さないときは ''。character: シフトJIS で
 *                  // 表せない文字についての項目ならその文字、他は ''。
 *       errorTxt,  // Uint8Array: kotena-batch が書くとおりの Error.txt (CP932, CR LF)。
 *                  // 誤りがなければ空。
 *       files: [{name, bytes}],
 *                  // 選んだ形式の帳票 (kotena-batch と同じ名前と中身、同じ順)、
 *                  // analysis のときは続けて 分析CSV.csv と 個票CSV.csv、
 *                  // roster のときは続けて Kotena3.dat。format が 'pdf' のときは
 *                  // 帳票ファイルはなく (ブラウザの印刷で PDF にする)、Kotena3.dat のみ。
 *       reports: [{name, sheets}]}
 *                  // 印刷する 3 つの帳票 (名前は PDF のもの: 学年PDF.pdf / 類型PDF.pdf,
 *                  // 平均PDF.pdf, 学級PDF.pdf) と paper での枚数、analysis のときは続けて
 *                  // 成績分析と個人成績票 (分析PDF.pdf, 個票PDF.pdf)。processed のときだけ。
 *
 *   engine.sheetSvg(reportIndex, sheetIndex)
 *     直前の run の帳票 reportIndex の sheetIndex 枚目 (どちらも 0 から) を 1 枚の
 *     svg 要素の文字列で返す。width, height は pt、viewBox はポイント。範囲外は RangeError。
 *
 *   engine.manual()       使い方 (マニュアル) の本文。ウィンドウのマニュアルと同じ原稿の
 *                         ブラウザ版 (開き方・処理の手順・保存と印刷がページでの使い方の
 *                         言葉になったもの)。行は '\n' で区切る。
 *   engine.manualLines()  同じ本文を行ごとに: [{text, wraps, lead}]。wraps が true の行は
 *                         段落で、幅に合わせて折り返す。折り返した行は先頭の lead 文字
 *                         (「　・」などの見出し) の後ろにそろえる。false の行 (表や見本)
 *                         は折り返さない。
 *
 * 成績はこのページの中 (エンジンのメモリ上のファイル) だけで扱い、どこにも送らない。
 */
var KotenaEngine = (function (factory) {
    'use strict';

    var FORMATS = ['latex', 'csv', 'text', 'pdf'];
    var MODES = ['grade', 'track'];
    var PAPERS = ['b4', 'a4', 'a3'];
    var OUTCOMES = ['processed', 'faults', 'not_a_score_file', 'cannot_open'];

    function choice(list, value, what) {
        var n = list.indexOf(value);
        if (n < 0) throw new TypeError(what + ': ' + String(value));
        return n;
    }

    function count(value, range, what) {
        if (!Number.isInteger(value) || value < range[0] || value > range[1])
            throw new RangeError(what + ': ' + String(value));
        return value;
    }

    function Engine(module) {
        this.m_ = module;
        this.str_ = function (name, args) {
            var types = (args || []).map(function (a) { return typeof a === 'number' ? 'number' : 'string'; });
            return module.ccall(name, 'string', types, args || []);
        };
        this.num_ = function (name, args) {
            var types = (args || []).map(function (a) { return typeof a === 'number' ? 'number' : 'string'; });
            return module.ccall(name, 'number', types, args || []);
        };
    }

    Engine.prototype.version = function () { return this.str_('kotena_version'); };

    Engine.prototype.list_ = function (kind) {
        var names = [];
        for (var i = 0, n = this.num_('kotena_choice_count', [kind]); i < n; ++i)
            names.push(this.str_('kotena_choice', [kind, i]));
        return names;
    };
    Engine.prototype.examNames = function () { return this.list_(0); };
    Engine.prototype.gradeNames = function () { return this.list_(1); };

    Engine.prototype.defaults = function () {
        return {
            exam: this.examNames()[0],
            grade: this.gradeNames()[0],
            mode: MODES[this.num_('kotena_setting', [0])],
            format: FORMATS[this.num_('kotena_setting', [1])],
            subjectsPerPage: this.num_('kotena_setting', [2]),
            classesPerPage: this.num_('kotena_setting', [3]),
            roster: false,
            analysis: false,
            paper: PAPERS[this.num_('kotena_setting', [4])],
        };
    };

    Engine.prototype.limits = function () {
        return {
            examChars: this.num_('kotena_setting', [5]),
            gradeChars: this.num_('kotena_setting', [6]),
            subjectsPerPage: [this.num_('kotena_setting', [7]), this.num_('kotena_setting', [8])],
            classesPerPage: [this.num_('kotena_setting', [9]), this.num_('kotena_setting', [10])],
        };
    };

    Engine.prototype.cp932Length = function (text) { return this.num_('kotena_cp932_length', [String(text)]); };

    Engine.prototype.run = function (request) {
        var d = this.defaults(), limits = this.limits(), m = this.m_;
        var r = Object.assign({}, d, request || {});
        var name = String(r.fileName || '');
        if (name === '' || name === '.' || name === '..' || /[\/\0]/.test(name))
            throw new TypeError('fileName: ' + name);
        if (!(r.bytes instanceof Uint8Array)) throw new TypeError('bytes: a Uint8Array');
        var format = choice(FORMATS, r.format, 'format');
        var mode = choice(MODES, r.mode, 'mode');
        var paper = choice(PAPERS, r.paper, 'paper');
        var subjects = count(r.subjectsPerPage, limits.subjectsPerPage, 'subjectsPerPage');
        var classes = count(r.classesPerPage, limits.classesPerPage, 'classesPerPage');

        var folder = this.str_('kotena_input_folder');
        m.FS.writeFile(folder + '/' + name, r.bytes);
        var outcome;
        try {
            outcome = this.num_('kotena_run', [name, String(r.exam), String(r.grade), mode, format, paper, subjects,
                                              classes, r.roster ? 1 : 0, r.analysis ? 1 : 0]);
        } finally {
            m.FS.unlink(folder + '/' + name);
        }
        if (outcome < 0) throw new Error('コテナ: 帳票を作れなかった (' + this.str_('kotena_message') + ')');

        var result = {
            outcome: OUTCOMES[outcome],
            message: this.str_('kotena_message'),
            faults: [],
            errorTxt: new Uint8Array(0),
            files: [],
            reports: [],
        };
        for (var i = 0, n = this.num_('kotena_fault_count'); i < n; ++i)
            result.faults.push({
                entry: this.str_('kotena_fault', [i, 0]),
                line: this.str_('kotena_fault', [i, 1]),
                character: this.str_('kotena_fault', [i, 2]),
            });
        var out = this.str_('kotena_output_folder');
        if (this.num_('kotena_has_error_txt')) result.errorTxt = m.FS.readFile(out + '/Error.txt');
        for (var f = 0, files = this.num_('kotena_file_count'); f < files; ++f) {
            var file = this.str_('kotena_file_name', [f]);
            result.files.push({name: file, bytes: m.FS.readFile(out + '/' + file)});
        }
        for (var p = 0, reports = this.num_('kotena_report_count'); p < reports; ++p)
            result.reports.push({name: this.str_('kotena_report_name', [p]), sheets: this.num_('kotena_sheet_count', [p])});
        return result;
    };

    Engine.prototype.sheetSvg = function (reportIndex, sheetIndex) {
        var reports = this.num_('kotena_report_count');
        if (!Number.isInteger(reportIndex) || reportIndex < 0 || reportIndex >= reports)
            throw new RangeError('reportIndex: ' + String(reportIndex));
        var sheets = this.num_('kotena_sheet_count', [reportIndex]);
        if (!Number.isInteger(sheetIndex) || sheetIndex < 0 || sheetIndex >= sheets)
            throw new RangeError('sheetIndex: ' + String(sheetIndex));
        return this.str_('kotena_sheet_svg', [reportIndex, sheetIndex]);
    };

    Engine.prototype.manualLines = function () {
        var lines = [];
        for (var i = 0, n = this.num_('kotena_manual_count'); i < n; ++i)
            lines.push({
                text: this.str_('kotena_manual_line', [i]),
                wraps: this.num_('kotena_manual_wraps', [i]) !== 0,
                lead: this.num_('kotena_manual_lead', [i]),
            });
        return lines;
    };
    Engine.prototype.manual = function () {
        return this.manualLines().map(function (line) { return line.text; }).join('\n');
    };

    return function () {
        return factory().then(function (module) { return new Engine(module); });
    };
})(KotenaEngine);

if (typeof module === 'object' && module.exports) module.exports = KotenaEngine;
