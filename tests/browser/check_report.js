// Appended to a copy of orva3.htm: measures the ray charts as the browser laid them out,
// once the page with its logo has loaded, and writes one line per check into a hidden
// element with the id browser-check, which the test driver reads from the dumped page,
// with where the charts end for the screenshot.
(function () {
    const lines = [];
    const report = (ok, what, detail) => lines.push((ok ? 'ok   ' : 'FAIL ') + what + ': ' + detail);

    // Each family names its rows per ray (or line); a view lists, for each of them, every
    // pass in turn, so a compared ray-types chart reads 1A past, 1B past, 1A now, 1B now.
    const views = [
        {title: 'ACTUALMENTE', passes: ['']},
        {title: 'ANTERIORMENTE', passes: ['']},
        {title: 'ACTUALMENTE y ANTERIORMENTE combinados', passes: ['']},
        {title: 'ANTERIORMENTE frente a ACTUALMENTE comparado', passes: [' anteriormente', ' actualmente  ']},
        {title: 'Diferencia de ANTERIORMENTE a ACTUALMENTE', passes: [''], difference: true},
    ];
    const rays = [1, 2, 3, 4, 5, 6, 7];
    const families = [
        {label: 'Rayos', rows: rays.map(r => ['Rayo ' + r])},
        {label: 'Tipos de Rayo', rows: rays.map(r => ['Rayo ' + r + 'A', 'Rayo ' + r + 'B'])},
        {label: 'L\u00edneas de Rayo', rows: [['Dura  L\u00edneas de Rayo'], ['Suave L\u00edneas de Rayo']]},
    ];
    const expectedLabels = (family, view) =>
        family.rows.flatMap(names => view.passes.flatMap(pass => names.map(name => name + pass)));

    const gradientFrom = [0xff, 0x3e, 0xdf];
    const gradientTo = [0x00, 0x3a, 0xff];
    const yellow = 'rgb(255, 255, 0)';
    const differenceCentre = 50; // cells between the percentage and the zero of a difference bar

    const flat = text => text.replace(/\u00a0/g, ' ');
    const transparent = el => {
        const c = getComputedStyle(el).backgroundColor;
        return c === 'transparent' || c === 'rgba(0, 0, 0, 0)';
    };
    const rgb = channels => 'rgb(' + channels.join(', ') + ')';
    // The program blends channel by channel, multiplying first and truncating.
    const blend = (m, steps) => rgb(gradientFrom.map((a, i) => a + Math.trunc((gradientTo[i] - a) * m / Math.max(steps, 1))));

    // Walk the page in document order: a title opens a chart, a heading closes it, a
    // text-only element holding "label: NN.NN%:" opens a row, coloured elements after
    // it are the row's bar cells, and the line break ends the row.
    function readCharts() {
        const charts = [];
        let chart = null;
        let row = null;
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT);
        for (let el = walker.nextNode(); el; el = walker.nextNode()) {
            const tag = el.tagName;
            const text = flat(el.textContent);
            if (tag === 'H1' || tag === 'HR') {
                chart = row = null;
            } else if (tag === 'B' && /^ .+:$/.test(text) && families.some(f => text.startsWith(' ' + f.label + ' '))) {
                chart = {title: text.slice(1, -1), rows: [], element: el};
                charts.push(chart);
                row = null;
            } else if (tag === 'BR') {
                row = null;
            } else if (chart && el.children.length === 0 && /^\s*[^:]+:\s*-?\d+\.\d\d%:\s*$/.test(text)) {
                const m = /^\s*([^:]+):\s*(-?\d+\.\d\d)%:/.exec(text);
                row = {label: m[1], printed: m[2], percent: parseFloat(m[2]), element: el, cells: []};
                chart.rows.push(row);
            } else if (row && !transparent(el)) {
                row.cells.push(el);
            }
        }
        return charts;
    }

    function cellWidth(charts) {
        for (const chart of charts)
            for (const row of chart.rows)
                for (const cell of row.cells) {
                    const range = document.createRange();
                    const node = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT).nextNode();
                    if (!node || node.length === 0) continue;
                    range.setStart(node, 0);
                    range.setEnd(node, 1);
                    return range.getBoundingClientRect().width;
                }
        return 0;
    }

    function checkRow(row, view, unit, faults) {
        const cells = Math.trunc(Math.abs(row.percent));
        const label = row.element.getBoundingClientRect();
        const fault = text => { faults.push(row.label.trim() + ' (' + row.printed + '%) ' + text); row.element.parentElement.style.outline = '2px solid red'; };
        if (cells === 0) {
            if (row.cells.some(c => c.getBoundingClientRect().width > 0.5)) fault('has a bar but should have none');
            return;
        }
        if (row.cells.length === 0) return fault('has no bar');
        const boxes = row.cells.map(c => c.getBoundingClientRect());
        if (boxes.some(b => b.top >= label.bottom || b.bottom <= label.top)) fault('bar not on the label\'s line');
        const left = Math.min(...boxes.map(b => b.left));
        const width = Math.max(...boxes.map(b => b.right)) - left;
        const measured = width / unit;
        if (Math.abs(measured - cells) > 0.25) fault('bar is ' + measured.toFixed(2) + ' cells wide, expected ' + cells);
        const indent = view.difference ? Math.max(row.percent < 0 ? differenceCentre - cells : differenceCentre, 0) : 0;
        const offset = (left - label.right) / unit;
        if (Math.abs(offset - indent) > 0.25) fault('bar starts ' + offset.toFixed(2) + ' cells after the percentage, expected ' + indent);

        const colours = row.cells.map(c => getComputedStyle(c).backgroundColor);
        const ray = /^Rayo (\d)/.exec(row.label);
        if (ray && ray[1] === '4' && colours.some(c => c !== yellow))
            fault('bar not yellow: ' + [...new Set(colours)].join(' '));
        if (ray && ray[1] === '6') {
            const expected = colours.map((_, m) => blend(m, colours.length - 1));
            const wrong = colours.findIndex((c, m) => c !== expected[m]);
            if (colours.length !== cells) fault('gradient has ' + colours.length + ' cells, expected ' + cells);
            else if (wrong >= 0) fault('gradient cell ' + wrong + ' is ' + colours[wrong] + ', expected ' + expected[wrong]);
        }
    }

    function check() {
        const charts = readCharts();
        const titles = families.flatMap(f => views.map(v => f.label + ' ' + v.title));
        const found = charts.map(c => c.title);
        report(found.join('|') === titles.join('|'), 'charts',
               found.length + ' found' + (found.join('|') === titles.join('|') ? ', in order' : ': ' + found.join('; ')));

        const unit = cellWidth(charts);
        report(unit > 0, 'cell width', unit.toFixed(3) + 'px per percent');
        if (!(unit > 0)) return charts;

        const faults = [];
        let rowCount = 0, yellowRows = 0, gradientRows = 0;
        const lengths = new Set();
        for (const chart of charts) {
            const family = families.find(f => chart.title.startsWith(f.label + ' '));
            const view = views.find(v => chart.title === family.label + ' ' + v.title);
            if (!view) continue;
            const labels = chart.rows.map(r => r.label);
            const expected = expectedLabels(family, view);
            report(labels.join('|') === expected.join('|'), 'rows of ' + chart.title,
                   labels.length + ' of ' + expected.length + (labels.join('|') === expected.join('|') ? '' : ': ' + labels.join('; ')));
            for (const row of chart.rows) {
                checkRow(row, view, unit, faults);
                rowCount++;
                lengths.add(Math.trunc(Math.abs(row.percent)));
                if (/^Rayo 4/.test(row.label) && row.cells.length) yellowRows++;
                if (/^Rayo 6/.test(row.label) && row.cells.length > 1) gradientRows++;
            }
        }
        report(faults.length === 0, 'bars', rowCount + ' rows measured' + (faults.length ? '; ' + faults.join('; ') : ', all as wide as their percentages, starting where they should'));
        report(yellowRows > 0, 'ray 4 bars', yellowRows + ' rows checked for ' + yellow);
        report(gradientRows > 0, 'ray 6 gradients', gradientRows + ' rows checked from ' + rgb(gradientFrom) + ' to ' + rgb(gradientTo));
        // Proportions only mean something when the sheet gives bars of many lengths.
        report(lengths.size >= 10, 'sheet', lengths.size + ' different bar lengths');
        return charts;
    }

    // The logo at the top must show as a picture, not as a broken image. One carried in
    // the page must load here; a web address is not fetched (the test has no network).
    function checkLogo() {
        const logo = document.images[0];
        if (logo && !logo.src.startsWith('data:'))
            return report(true, 'logo', 'at a web address, not fetched: ' + logo.src);
        report(!!logo && logo.complete && logo.naturalWidth > 0, 'logo',
               logo ? logo.naturalWidth + 'x' + logo.naturalHeight + ' from ' + logo.src.slice(0, 40) : 'no image');
    }

    function finish() {
        let charts = [];
        try {
            checkLogo();
            charts = check();
        } catch (e) {
            report(false, 'exception', e && e.stack ? e.stack : String(e));
        }
        const out = document.createElement('pre');
        out.id = 'browser-check';
        out.hidden = true;
        if (charts.length) {
            const last = charts[charts.length - 1];
            const end = (last.rows.length ? last.rows[last.rows.length - 1] : last).element;
            lines.push('end ' + Math.ceil(end.getBoundingClientRect().bottom + scrollY));
        }
        out.textContent = lines.join('\n');
        document.body.appendChild(out);
    }

    if (document.readyState === 'complete') finish();
    else window.addEventListener('load', finish);
})();
