// Appended to a copy of orva3-analisis.htm: measures the charts as the browser laid
// them out, once the page has loaded, and writes one line per check into a hidden
// element with the id browser-check, which the test driver reads from the dumped page,
// with where the first scale's table ends for the screenshot. The sheets are generated
// so that every figure of the analysis is known.
(function () {
    const lines = [];
    const report = (ok, what, detail) => lines.push((ok ? 'ok   ' : 'FAIL ') + what + ': ' + detail);
    const scales = 28, statements = 141, scaleItems = 282; // the sum of the scales' sizes
    const number = text => parseFloat(text.replace(',', '.'));
    const mark = el => { el.style.outline = '2px solid red'; };

    // A chart's axis in pixels as laid out: where a value lies across the page.
    function axisOf(svg) {
        const box = svg.getBoundingClientRect();
        const scale = box.width / svg.viewBox.baseVal.width;
        const min = +svg.dataset.min, max = +svg.dataset.max;
        const left = box.left + +svg.dataset.axisX * scale, width = +svg.dataset.axisWidth * scale;
        return {min, max, width, x: v => left + (Math.min(Math.max(v, min), max) - min) / (max - min) * width};
    }

    // Every bar runs from 0 to the figure in its title (printed with two decimals).
    function checkBars(svgs, faults) {
        let count = 0;
        for (const svg of svgs) {
            const axis = axisOf(svg);
            const slack = 0.005 / (axis.max - axis.min) * axis.width + 0.5;
            for (const bar of svg.querySelectorAll('rect.bar')) {
                count++;
                const title = bar.querySelector('title').textContent;
                const value = number(title.slice(title.lastIndexOf(': ') + 2));
                const box = bar.getBoundingClientRect();
                const from = Math.min(axis.x(0), axis.x(value)), to = Math.max(axis.x(0), axis.x(value));
                if (Math.abs(box.left - from) > slack || Math.abs(box.right - to) > slack || box.height < 1) {
                    faults.push(title + ' drawn from ' + box.left.toFixed(1) + ' to ' + box.right.toFixed(1) +
                                ', expected ' + from.toFixed(1) + ' to ' + to.toFixed(1));
                    mark(svg);
                }
            }
        }
        return count;
    }

    function chartsOf(label) {
        return [...document.querySelectorAll('svg.chart')].filter(s => s.getAttribute('aria-label') === label);
    }

    function checkScaleChart(label, bars, line) {
        const svgs = chartsOf(label);
        const faults = [];
        const count = checkBars(svgs, faults);
        report(svgs.length === 1 && count === bars && faults.length === 0, label,
               svgs.length + ' chart, ' + count + ' bars of ' + bars + (faults.length ? '; ' + faults.join('; ') : ''));
        if (line === undefined || svgs.length !== 1) return;
        const axis = axisOf(svgs[0]);
        const drawn = [...svgs[0].querySelectorAll('line[stroke="#cc0000"]')].map(l => l.getBoundingClientRect().left);
        report(drawn.some(x => Math.abs(x - axis.x(line)) < 1), 'line at ' + line,
               drawn.length ? 'drawn at ' + drawn.map(x => x.toFixed(1)).join(', ') + ', expected ' + axis.x(line).toFixed(1) : 'none');
    }

    // The bars of the answers: seven answers at most, side by side, filling the axis,
    // each as wide as its share.
    function checkAnswers() {
        const svgs = chartsOf('Respuestas dadas');
        const faults = [];
        let stacks = 0;
        for (const svg of svgs) {
            const axis = axisOf(svg);
            for (const stack of svg.querySelectorAll('g.stack')) {
                stacks++;
                let at = axis.x(0);
                for (const segment of stack.querySelectorAll('rect.segment')) {
                    const title = segment.querySelector('title').textContent;
                    const share = number(/\(([\d,]+) %\)$/.exec(title)[1]) / 100;
                    const box = segment.getBoundingClientRect();
                    if (Math.abs(box.left - at) > 0.5 || Math.abs(box.width - share * axis.width) > 0.0005 * axis.width + 0.5) {
                        faults.push(title + ': ' + box.width.toFixed(1) + ' px from ' + box.left.toFixed(1));
                        mark(svg);
                    }
                    at = box.right;
                }
                if (Math.abs(at - axis.x(1)) > 0.5) {
                    faults.push('a bar ends at ' + at.toFixed(1) + ', not ' + axis.x(1).toFixed(1));
                    mark(svg);
                }
            }
        }
        report(svgs.length === statements && stacks === 2 * statements && faults.length === 0, 'answers',
               svgs.length + ' statements, ' + stacks + ' bars of ' + 2 * statements +
               (faults.length ? '; ' + faults.slice(0, 10).join('; ') : ', each whole and split by the shares'));
    }

    // Each scale's table: a chart per statement, those that weaken the scale first.
    function checkStatements() {
        const tables = [...document.querySelectorAll('table.items')];
        const svgs = chartsOf('Correlaci\u00f3n con el resto de la escala');
        const faults = [];
        const bars = checkBars(svgs, faults);
        report(svgs.length === scaleItems && bars === 2 * scaleItems && faults.length === 0, 'item-total correlations',
               svgs.length + ' statements, ' + bars + ' bars of ' + 2 * scaleItems + (faults.length ? '; ' + faults.join('; ') : ''));
        let weak = 0, misplaced = 0;
        for (const table of tables) {
            const rows = [...table.querySelectorAll('tr')].slice(1);
            const first = rows.findIndex(r => !r.classList.contains('weak'));
            weak += first < 0 ? rows.length : first;
            const late = rows.filter((r, i) => first >= 0 && i > first && r.classList.contains('weak'));
            late.forEach(mark);
            misplaced += late.length;
        }
        report(tables.length === scales && weak > 0 && misplaced === 0, 'weak statements first',
               tables.length + ' scales, ' + weak + ' statements that weaken their scale, ' + misplaced + ' out of place');
        return tables;
    }

    function finish() {
        let tables = [];
        try {
            checkScaleChart('Alfa de Cronbach de cada escala', 2 * scales, 0.7);
            tables = checkStatements();
            checkScaleChart('Correlaci\u00f3n de cada escala entre ahora y antes', scales);
            checkAnswers();
        } catch (e) {
            report(false, 'exception', e && e.stack ? e.stack : String(e));
        }
        const out = document.createElement('pre');
        out.id = 'browser-check';
        out.hidden = true;
        if (tables.length) lines.push('end ' + Math.ceil(tables[0].getBoundingClientRect().bottom + scrollY));
        out.textContent = lines.join('\n');
        document.body.appendChild(out);
    }

    if (document.readyState === 'complete') finish();
    else window.addEventListener('load', finish);
})();
