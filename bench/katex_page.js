// Times KaTeX's renderToString over a page of formulas, the peer of bench/mathstext.cpp.
// Arguments: the folder holding node_modules/katex, the number of runs, then the formulas.
// Prints the minimum and the median of the runs, in microseconds per formula.
const [katexFolder, runsText, ...formulas] = process.argv.slice(2);
const katex = require(require.resolve('katex', { paths: [katexFolder] }));

const kRounds = 20; // pages per run
const page = () => {
    let size = 0;
    for (const formula of formulas)
        size += katex.renderToString(formula, { throwOnError: true }).length;
    return size;
};

for (let i = 0; i < 200; ++i) // the JIT compiles before timing starts
    page();
const times = [];
for (let run = 0; run < Number(runsText); ++run) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < kRounds; ++i)
        page();
    times.push(Number(process.hrtime.bigint() - start) / 1e3 / kRounds / formulas.length);
}
times.sort((a, b) => a - b);
console.log(`${times[0]} ${times[Math.floor(times.length / 2)]}`);
