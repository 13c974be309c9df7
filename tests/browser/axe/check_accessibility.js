// Opens a page in Debian's Chromium through puppeteer-core, 1,200 pixels wide, and
// checks it as a reader with assistive technology meets it: axe-core finds no
// violation of WCAG 2 A and AA nor of its best practices; every figure that a chart of
// the analysis report draws is also in the text beside it for screen readers; and the
// cells of the alpha without a statement stay on one line per time; the colours of the
// seven answers, in the legend's order, stay apart for readers with any of the three
// kinds of colour blindness, and every bar of answers wears its answer's colour.
//   node check_accessibility.js PAGE.html SCREENSHOT.png
// Prints one line per check ("ok   ..." or "FAIL ..."); exit status 1 when one failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const axeSource = require('axe-core').source;

const [pagePath, screenshot] = process.argv.slice(2);

// Colour vision deficiencies at full severity (Machado, Oliveira and Fernandes, 2009),
// on linear RGB.
const deficiencies = {
    protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
    'normal vision': [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
};
// Two colours closer than this in CIELAB (ΔE 1976) pass for one another at a glance.
const leastDifference = 15;

// The CIELAB coordinates of the sRGB colour "#rrggbb" as `matrix` makes it seen.
function seenAs(hex, matrix) {
    const linear = c => (c /= 255) <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
    const rgb = [1, 3, 5].map(i => linear(parseInt(hex.slice(i, i + 2), 16)));
    const seen = matrix.map(r => Math.min(1, Math.max(0, r[0] * rgb[0] + r[1] * rgb[1] + r[2] * rgb[2])));
    const xyz = [[0.4124564, 0.3575761, 0.1804375], [0.2126729, 0.7151522, 0.0721750], [0.0193339, 0.1191920, 0.9503041]]
        .map(r => r[0] * seen[0] + r[1] * seen[1] + r[2] * seen[2]);
    const f = t => t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116;
    const [fx, fy, fz] = [xyz[0] / 0.95047, xyz[1], xyz[2] / 1.08883].map(f);
    return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)];
}

// The closest pair of `colours` for each deficiency.
function closestPairs(colours) {
    return Object.entries(deficiencies).map(([name, matrix]) => {
        const lab = colours.map(c => seenAs(c, matrix));
        let least = {difference: Infinity};
        for (let i = 0; i < lab.length; i++)
            for (let j = i + 1; j < lab.length; j++) {
                const difference = Math.hypot(...lab[i].map((v, k) => v - lab[j][k]));
                if (difference < least.difference) least = {name, difference, pair: [i + 1, j + 1]};
            }
        return least;
    });
}
let failed = false;
const report = (ok, what, detail) => {
    failed = failed || !ok;
    console.log((ok ? 'ok   ' : 'FAIL ') + what + ': ' + detail);
};

async function main() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orva3-axe-'));
    // Chromium refuses to run as root inside its sandbox.
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--hide-scrollbars'];
    if (process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args,
                                            userDataDir: profile, env: {...process.env, HOME: profile}});
    try {
        const page = await browser.newPage();
        await page.setViewport({width: 1200, height: 900, deviceScaleFactor: 1});
        // The page stands alone: any request beyond the file itself is refused.
        await page.setRequestInterception(true);
        page.on('request', request => request.url().startsWith('file:') ? request.continue() : request.abort());
        await page.goto('file://' + path.resolve(pagePath), {waitUntil: 'load', timeout: 120000});
        await page.addScriptTag({content: axeSource});
        const axe = await page.evaluate(async () => {
            const result = await window.axe.run(document, {
                runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']},
                resultTypes: ['violations'],
            });
            return {rules: result.passes.length, violations: result.violations.map(v =>
                v.id + ' (' + v.impact + '): ' + v.help + '; ' + v.nodes.length + ' elements, first ' +
                v.nodes[0].target.join(' '))};
        });
        report(axe.violations.length === 0, 'axe-core, WCAG 2 A and AA and best practices',
               axe.rules + ' rules passed' + (axe.violations.length ? '; ' + axe.violations.join('; ') : ', no violation'));

        const spoken = await page.evaluate(() => {
            const missing = [];
            let charts = 0, figures = 0;
            for (const svg of document.querySelectorAll('svg.chart')) {
                charts++;
                const text = svg.nextElementSibling;
                if (!text || !text.classList.contains('visually-hidden')) {
                    missing.push(svg.getAttribute('aria-label') + ': no text for screen readers after it');
                    continue;
                }
                const said = text.textContent.replace(/\s+/g, ' ');
                for (const title of svg.querySelectorAll('rect.bar title, rect.segment title')) {
                    figures++;
                    // The figure ends a bar's title; a segment's is its count and share.
                    const t = title.textContent;
                    const figure = t.slice(t.lastIndexOf(': ') + 2);
                    if (!said.includes(figure)) missing.push(t + ' is not in "' + said.slice(0, 120) + '"');
                }
            }
            return {charts, figures, missing};
        });
        report(spoken.charts > 0 && spoken.figures > 0 && spoken.missing.length === 0, 'figures for screen readers',
               spoken.charts + ' charts, ' + spoken.figures + ' figures' +
               (spoken.missing.length ? '; ' + spoken.missing.slice(0, 5).join('; ') : ', each in the text beside its chart'));

        const lines = await page.evaluate(() => [...document.querySelectorAll('table.items td.figures')].map(td => {
            const range = document.createRange();
            range.selectNodeContents(td);
            return new Set([...range.getClientRects()].filter(r => r.width > 0).map(r => Math.round(r.top))).size;
        }));
        const most = Math.max(...lines);
        report(lines.length > 0 && most <= 2, '"Alfa sin ella" at 1,200 pixels',
               lines.length + ' cells, at most ' + most + ' lines (one per time)');

        const legend = await page.evaluate(() => {
            const hex = c => '#' + c.match(/\d+/g).slice(0, 3).map(n => (+n).toString(16).padStart(2, '0')).join('');
            const swatches = [...document.querySelectorAll('p.legend span.swatch')];
            const colours = swatches.map(s => hex(getComputedStyle(s).backgroundColor));
            const labels = swatches.map(s => s.nextSibling ? s.nextSibling.textContent.trim() : '');
            const wrong = [];
            for (const segment of document.querySelectorAll('rect.segment')) {
                const title = segment.querySelector('title').textContent;
                const answer = labels.findIndex(l => title.includes(', ' + l.replace(/^\d+ /, '') + ':'));
                if (answer < 0 || segment.getAttribute('fill') !== colours[answer]) wrong.push(title);
            }
            return {colours, labels, wrong};
        });
        const order = legend.labels.map(l => +l.split(' ')[0]);
        report(legend.colours.length === 7 && order.join() === '1,2,3,4,5,6,7' && legend.wrong.length === 0,
               'the legend of the answers', legend.labels.join(' | ') + ': ' + legend.colours.join(' ') +
               (legend.wrong.length ? '; bars in another colour: ' + legend.wrong.slice(0, 3).join('; ') : ''));
        for (const closest of closestPairs(legend.colours))
            report(closest.difference >= leastDifference, 'answer colours under ' + closest.name,
                   'closest are answers ' + closest.pair.join(' and ') + ', ΔE ' + closest.difference.toFixed(1) +
                   ' (at least ' + leastDifference + ')');
        if (screenshot) await page.screenshot({path: screenshot});
    } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
}

main().then(() => process.exit(failed ? 1 : 0), error => {
    console.log('FAIL the check could not run: ' + (error && error.stack ? error.stack : error));
    process.exit(1);
});
