// One format's figures for bench/web_engine.sh:
//   node web_engine_run.js ENGINE_WITH_API_JS SCORE_FILE FORMAT RUNS NATIVE_MS
'use strict';
const fs = require('fs');
const path = require('path');
const [engineJs, scoreFile, format, runs, nativeMs] = process.argv.slice(2);

const median = times => {
    const sorted = [...times].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

(async () => {
    const started = performance.now();
    const engine = await require(path.resolve(engineJs))();
    const ready = performance.now() - started;
    const bytes = new Uint8Array(fs.readFileSync(scoreFile));
    const request = Object.assign(engine.defaults(), {fileName: path.basename(scoreFile), bytes, format});
    const runTimes = [], drawTimes = [];
    let sheets = 0;
    // The first runs warm the JIT up, as kotena-batch's warm-up runs fill the caches.
    for (let i = 0; i < Number(runs) + 5; ++i) {
        const t0 = performance.now();
        const result = engine.run(request);
        const t1 = performance.now();
        sheets = 0;
        result.reports.forEach((report, n) => {
            for (let s = 0; s < report.sheets; ++s, ++sheets) engine.sheetSvg(n, s);
        });
        const t2 = performance.now();
        if (result.outcome !== 'processed') throw new Error(`the limit file gave ${result.outcome}`);
        if (i >= 5) runTimes.push(t1 - t0), drawTimes.push(t2 - t1);
    }
    const run = median(runTimes), draw = median(drawTimes);
    console.log(`${format.padEnd(5)} engine.run ${run.toFixed(2)} ms, ${sheets} sheets as SVG ${draw.toFixed(2)} ms; ` +
                `kotena-batch ${Number(nativeMs).toFixed(2)} ms; run ${(run / nativeMs).toFixed(1)}x, ` +
                `run and SVG ${((run + draw) / nativeMs).toFixed(1)}x (engine ready in ${ready.toFixed(0)} ms)`);
})().catch(e => {
    console.error(e);
    process.exit(1);
});
