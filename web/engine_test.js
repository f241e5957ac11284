// The browser edition's engine under Node, against kotena-batch: for the same
// score file and settings, the same report files to the byte, the same
// Error.txt, and the faults listed as the error viewer lists them.
//
//   node engine_test.js ENGINE_JS ENGINE_API_JS KOTENA_BATCH SOURCE_DIR SCRATCH_DIR
//
// Exits 77 (skipped) when the engine has not been built.
'use strict';

const assert = require('assert');
const child = require('child_process');
const fs = require('fs');
const path = require('path');

const [engineJs, apiJs, batch, sourceDir, scratch] = process.argv.slice(2);
if (!fs.existsSync(engineJs)) {
    console.log(`no engine at ${engineJs}: ./kotena.sh web builds it`);
    process.exit(77);
}

// The engine's script and its wrapper as the page holds them: one after the other.
function loadEngine() {
    fs.mkdirSync(scratch, {recursive: true});
    const joined = path.join(scratch, 'kotena_engine_with_api.js');
    fs.writeFileSync(joined, fs.readFileSync(engineJs, 'utf8') + '\n' + fs.readFileSync(apiJs, 'utf8'));
    return require(joined);
}

let serial = 0;
// kotena-batch's output for `bytes` saved as `name`: its status and the files it wrote.
function batchRun(name, bytes, args) {
    const folder = path.join(scratch, `batch-${++serial}`);
    fs.rmSync(folder, {recursive: true, force: true});
    fs.mkdirSync(path.join(folder, 'in'), {recursive: true});
    const file = path.join(folder, 'in', name);
    fs.writeFileSync(file, bytes);
    const out = path.join(folder, 'out');
    const run = child.spawnSync(batch, [...args, '--out', out, file]);
    const files = {};
    if (fs.existsSync(out))
        for (const f of fs.readdirSync(out)) files[f] = new Uint8Array(fs.readFileSync(path.join(out, f)));
    return {status: run.status, files};
}

function batchArgs(c) {
    const args = ['--format', c.format === 'pdf' ? 'latex' : c.format, '--cohort', c.mode];
    if (c.exam !== undefined) args.push('--exam', c.batchExam || c.exam);
    if (c.grade !== undefined) args.push('--grade', c.grade);
    if (c.subjectsPerPage !== undefined) args.push('--subjects-per-page', String(c.subjectsPerPage));
    if (c.classesPerPage !== undefined) args.push('--classes-per-page', String(c.classesPerPage));
    if (c.roster) args.push('--roster');
    if (c.analysis) args.push('--analysis');
    return args;
}

function sameBytes(a, b, what) {
    assert.ok(Buffer.from(a).equals(Buffer.from(b)), `${what}: ${a.length} bytes against kotena-batch's ${b.length}`);
}

const sjis = new TextDecoder('shift_jis');
const demo = fs.readFileSync(path.join(sourceDir, 'samples/demo.csv'));

// `bytes` with line `number` (1-based) edited byte by byte, as a string of
// Latin-1 characters: a Shift-JIS file stays Shift-JIS.
function withLine(bytes, number, edit) {
    const lines = Buffer.from(bytes).toString('latin1').split('\r\n');
    lines[number - 1] = edit(lines[number - 1]);
    return Buffer.from(lines.join('\r\n'), 'latin1');
}

// 600 students in 13 classes, 25 subjects, some electives and absences: the
// program's limits, in UTF-8.
function limitFile() {
    let file = 'F,KOTENA\r\n#,組,番,氏名';
    for (let s = 1; s <= 25; ++s) file += `,科目${s}`;
    file += '\r\n';
    for (let i = 0; i < 600; ++i) {
        file += `$,${Math.floor(i * 13 / 600) + 1},${i % 47 + 1},生徒${i}`;
        for (let s = 0; s < 25; ++s) {
            const r = (i * 31 + s * 17) % 103;
            file += ',' + (r === 101 ? 888 : r === 102 ? 999 : r);
        }
        file += '\r\n';
    }
    return Buffer.from(file, 'utf8');
}

const utf8Demo = Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(sjis.decode(demo), 'utf8')]);

const reportCases = [
    {note: 'the demo, LaTeX', name: 'demo.csv', bytes: demo, format: 'latex', mode: 'grade'},
    {note: 'the demo, LaTeX, by track', name: 'demo.csv', bytes: demo, format: 'latex', mode: 'track'},
    {note: 'the demo, CSV', name: 'demo.csv', bytes: demo, format: 'csv', mode: 'grade'},
    {note: 'the demo, CSV, by track, with the roster', name: 'demo.csv', bytes: demo, format: 'csv', mode: 'track',
     roster: true},
    {note: 'the demo, text', name: 'demo.csv', bytes: demo, format: 'text', mode: 'grade'},
    {note: 'the demo, text, by track', name: 'demo.csv', bytes: demo, format: 'text', mode: 'track'},
    {note: 'other settings', name: 'demo.csv', bytes: demo, format: 'text', mode: 'grade', exam: '第２回実力試験',
     grade: '２年', subjectsPerPage: 4, classesPerPage: 3},
    {note: 'a name of 29 bytes and a grade of 9', name: 'demo.csv', bytes: demo, format: 'latex', mode: 'grade',
     exam: '①２３４５６７８９０１２３４x', grade: '１２３４x'},
    {note: 'a name too long is cut as the window cuts it, never inside a character', name: 'demo.csv', bytes: demo,
     format: 'text', mode: 'grade', exam: '①２３４５６７８９０１２３４５', batchExam: '①２３４５６７８９０１２３４'},
    {note: 'PDF: no files but the roster', name: 'demo.csv', bytes: demo, format: 'pdf', mode: 'grade', roster: true},
    {note: 'the demo, CSV, with the analysis', name: 'demo.csv', bytes: demo, format: 'csv', mode: 'grade',
     analysis: true},
    {note: 'the demo, text, by track, with the analysis and the roster', name: 'demo.csv', bytes: demo,
     format: 'text', mode: 'track', analysis: true, roster: true},
    {note: 'PDF: the analysis and no other files', name: 'demo.csv', bytes: demo, format: 'pdf', mode: 'grade',
     analysis: true},
    {note: 'UTF-8 with a byte-order mark', name: 'デモ.csv', bytes: utf8Demo, format: 'csv', mode: 'grade'},
    {note: 'a file at the limits, LaTeX, by track, with the roster', name: 'limit.csv', bytes: limitFile(),
     format: 'latex', mode: 'track', roster: true},
    {note: 'a file at the limits, text', name: 'limit.csv', bytes: limitFile(), format: 'text', mode: 'grade'},
];

const faultCases = [
    {
        note: 'a score above full marks, Shift-JIS, its line with a tab',
        name: 'faulty.csv',
        // 渡辺 is four bytes.
        bytes: withLine(demo, 8, line => line.slice(0, 10) + '\t' + line.slice(10).replace(',62,', ',162,')),
        faults: [{entry: 'faulty.csv 8 行目の得点が不適切である。', line: '$,1,1,渡辺␉　彩　　　,162,34,50,25,888,52,28,46,888,99,30'}],
    },
    {
        note: 'a character Shift-JIS cannot hold, UTF-8',
        name: 'ハングル.csv',
        bytes: Buffer.from('F,KOTENA\r\n#,組,番,氏名,国語\r\n$,1,1,한국,50\r\n', 'utf8'),
        faults: [
            {entry: 'ハングル.csv 3 行目の文字 U+D55C はシフトJISで表せない。', line: '$,1,1,한국,50', character: '한'},
            {entry: 'ハングル.csv 3 行目の文字 U+AD6D はシフトJISで表せない。', line: '$,1,1,한국,50', character: '국'},
        ],
    },
    {
        note: 'no $ row',
        name: 'empty.csv',
        bytes: Buffer.from('F,KOTENA\r\n#,組,番,氏名,国語\r\n'),
        faults: [{entry: '生徒数($行) 0 が不適切である。', line: ''}],
    },
];

(async () => {
    const KotenaEngine = loadEngine();
    const engine = await KotenaEngine();
    const defaults = engine.defaults();
    let failures = 0;
    const check = (note, body) => {
        try {
            body();
        } catch (e) {
            ++failures;
            console.error(`FAIL ${note}: ${e.message}`);
        }
    };

    for (const c of reportCases)
        check(c.note, () => {
            const r = engine.run(Object.assign({}, defaults, {fileName: c.name, bytes: new Uint8Array(c.bytes)}, c));
            const expected = batchRun(c.name, c.bytes, batchArgs(c));
            assert.strictEqual(expected.status, 0);
            assert.strictEqual(r.outcome, 'processed');
            assert.strictEqual(r.message, '');
            assert.deepStrictEqual(r.faults, []);
            assert.strictEqual(r.errorTxt.length, 0);
            let names = Object.keys(expected.files);
            // The browser prints the sheets itself; LaTeX stands in for kotena-batch's PDF.
            const reportFile = /^(学年|類型|平均|学級)/;
            names = names.filter(n => !n.endsWith('.pdf') && (c.format !== 'pdf' || !reportFile.test(n)));
            assert.deepStrictEqual(r.files.map(f => f.name).sort(), names.sort());
            for (const f of r.files) sameBytes(f.bytes, expected.files[f.name], f.name);
            const pdfNames = c.mode === 'grade' ? ['学年PDF.pdf', '平均PDF.pdf', '学級PDF.pdf']
                                                : ['類型PDF.pdf', '平均PDF.pdf', '学級PDF.pdf'];
            if (c.analysis) {
                // kotena-batch's order: the reports, the analysis, the roster.
                const after = r.files.map(f => f.name).filter(n => !reportFile.test(n));
                assert.deepStrictEqual(after, ['分析CSV.csv', '個票CSV.csv', ...(c.roster ? ['Kotena3.dat'] : [])]);
                pdfNames.push('分析PDF.pdf', '個票PDF.pdf');
                // As many sheets as kotena-batch's PDF files have pages.
                for (const name of ['分析PDF.pdf', '個票PDF.pdf']) {
                    const info = child.execFileSync('pdfinfo', ['-'], {input: expected.files[name], encoding: 'utf8'});
                    const pages = Number(/^Pages:\s+(\d+)$/m.exec(info)[1]);
                    assert.strictEqual(r.reports[pdfNames.indexOf(name)].sheets, pages, `${name}: sheets`);
                }
            }
            assert.deepStrictEqual(r.reports.map(p => p.name), pdfNames);
            r.reports.forEach((report, n) => {
                assert.ok(report.sheets >= 1);
                for (let s = 0; s < report.sheets; ++s) {
                    const svg = engine.sheetSvg(n, s);
                    assert.ok(svg.startsWith('<svg ') && svg.endsWith('</svg>'), `${report.name} sheet ${s + 1}`);
                    assert.ok(svg.includes(`${s + 1} / ${report.sheets}`), `${report.name} sheet ${s + 1}: its number`);
                }
                assert.throws(() => engine.sheetSvg(n, report.sheets), RangeError);
            });
        });

    for (const c of faultCases)
        check(c.note, () => {
            const r = engine.run(Object.assign({}, defaults, {fileName: c.name, bytes: new Uint8Array(c.bytes)}));
            const expected = batchRun(c.name, c.bytes, batchArgs(defaults));
            assert.strictEqual(expected.status, 1);
            assert.strictEqual(r.outcome, 'faults');
            assert.deepStrictEqual(r.files, []);
            assert.deepStrictEqual(r.reports, []);
            sameBytes(r.errorTxt, expected.files['Error.txt'], 'Error.txt');
            assert.deepStrictEqual(r.faults, c.faults.map(f => ({entry: f.entry, line: f.line, character: f.character || ''})));
            // The list is the log: an empty line, then each entry.
            assert.strictEqual(sjis.decode(r.errorTxt), r.faults.map(f => `\r\n${f.entry}\r\n`).join(''));
        });

    check('not a score file', () => {
        const bytes = Buffer.from('a,b,c\r\n');
        const r = engine.run(Object.assign({}, defaults, {fileName: 'other.csv', bytes: new Uint8Array(bytes)}));
        assert.strictEqual(batchRun('other.csv', bytes, batchArgs(defaults)).status, 2);
        assert.deepStrictEqual([r.outcome, r.message, r.files, r.reports, r.errorTxt.length],
                               ['not_a_score_file', 'コテナのデータではない', [], [], 0]);
    });

    check('a faulty run after a good one leaves nothing of it', () => {
        engine.run(Object.assign({}, defaults, {fileName: 'demo.csv', bytes: new Uint8Array(demo), roster: true}));
        const r = engine.run(Object.assign({}, defaults, {fileName: 'empty.csv', bytes: new Uint8Array(faultCases[2].bytes)}));
        assert.deepStrictEqual([r.outcome, r.files, r.reports], ['faults', [], []]);
        assert.throws(() => engine.sheetSvg(0, 0), RangeError);
    });

    check('settings the window would not take are refused', () => {
        const base = Object.assign({}, defaults, {fileName: 'demo.csv', bytes: new Uint8Array(demo)});
        const bad = [{format: 'pdfx'}, {mode: 'class'}, {paper: 'b5'}, {subjectsPerPage: 21}, {classesPerPage: 0},
                     {subjectsPerPage: 1.5}, {fileName: 'a/b.csv'}, {fileName: ''}, {fileName: '..'}, {bytes: [1]}];
        for (const b of bad) assert.throws(() => engine.run(Object.assign({}, base, b)), JSON.stringify(b));
    });

    check('the manual is the browser edition of the window\'s, in lines', () => {
        const lines = engine.manualLines();
        assert.strictEqual(engine.manual(), lines.map(l => l.text).join('\n'));
        assert.strictEqual(lines[0].text, '成績処理システム');
        const item = lines.find(l => l.wraps && l.lead > 0);
        assert.strictEqual(item.text.slice(0, item.lead), '　・');
    });

    if (failures) process.exit(1);
    console.log(`engine_test: ${reportCases.length + faultCases.length + 4} cases as kotena-batch has them`);
})().catch(e => {
    console.error(e);
    process.exit(1);
});
