// Parses an ACH file with the two NACHA readers of npm (@ach/ach and its
// fork @midlandsbank/node-nacha): each reads the records, recomputes the
// batch and file controls and writes the file back, which must equal the
// file line for line (line ends aside: both write LF). Prints one line per
// fault and exits 1 when there is any.
//
//   node check_nacha.js FILE
'use strict';
const fs = require('fs');
const path = require('path');
const { Readable } = require('stream');

const file = process.argv[2];
const text = fs.readFileSync(file, 'latin1');
const lines = text.split('\r\n');
if (lines[lines.length - 1] === '') lines.pop();
const faults = [];

// Both writers add a block of "9"s even when the records fill their last
// block already; the rule (and the file) has none then.
function written(out, records) {
  const back = out.split('\n').filter((l) => l !== '');
  if (records % 10 === 0) while (back.length > records) back.pop();
  return back;
}

function compare(reader, ach, out) {
  const records = lines.filter((l) => l !== '9'.repeat(94)).length;
  const back = written(out, records);
  if (back.length !== lines.length) faults.push(`${reader}: wrote ${back.length} lines back, the file has ${lines.length}`);
  for (let i = 0; i < Math.max(back.length, lines.length); ++i)
    if (back[i] !== lines[i]) {
      faults.push(`${reader}: line ${i + 1} written back as\n  ${back[i]}\nnot\n  ${lines[i]}`);
      break;
    }
}

function recomputed(reader, ach, calculate) {
  const batches = ach.batches || [];
  if (batches.length === 0) faults.push(`${reader}: no batch read`);
  const given = batches.map((b) => Object.assign({}, b.footer));
  const fileGiven = Object.assign({}, ach.file && ach.file.footer);
  calculate({ ach, set: true });
  batches.forEach((b, i) => {
    for (const k of ['entryAndAddendaCount', 'entryHash', 'totalDebit', 'totalCredit'])
      if (Number(given[i][k]) !== Number(b.footer[k]))
        faults.push(`${reader}: batch ${i + 1} ${k} is ${given[i][k]}, recomputed ${b.footer[k]}`);
  });
  for (const k of ['batchCount', 'blockCount', 'entryAndAddendaCount', 'entryHash', 'totalDebit', 'totalCredit'])
    if (Number(fileGiven[k]) !== Number(ach.file.footer[k]))
      faults.push(`${reader}: file control ${k} is ${fileGiven[k]}, recomputed ${ach.file.footer[k]}`);
}

async function withAch() {
  const reader = '@ach/ach';
  const transforms = require('@ach/ach/lib/transforms');
  const calculate = require('@ach/ach/lib/api/calculate');
  const ach = await new Promise((resolve, reject) => {
    const parser = transforms.getParser('ach');
    const read = [];
    parser.on('data', (o) => read.push(o));
    parser.on('end', () => resolve(read[0]));
    parser.on('error', reject);
    Readable.from([lines.join('\n') + '\n']).pipe(parser);
  });
  if (!ach || !ach.file) return faults.push(`${reader}: read no file`);
  recomputed(reader, ach, calculate);
  const out = await new Promise((resolve, reject) => {
    const formatter = transforms.getFormatter('ach');
    let s = '';
    formatter.on('data', (d) => (s += d));
    formatter.on('end', () => resolve(s));
    formatter.on('error', reject);
    formatter.end(ach);
  });
  compare(reader, ach, out);
}

function withNodeNacha() {
  const reader = '@midlandsbank/node-nacha';
  const transforms = require('@midlandsbank/node-nacha/lib/transforms');
  const calculate = require('@midlandsbank/node-nacha/lib/api/calculate');
  const ach = transforms.getParser('ach')(lines.join('\n'));
  if (!ach || !ach.file) return faults.push(`${reader}: read no file`);
  recomputed(reader, ach, calculate);
  compare(reader, ach, transforms.getFormatter('ach')(ach));
}

(async () => {
  try {
    await withAch();
  } catch (e) {
    faults.push(`@ach/ach: ${e.stack || e}`);
  }
  try {
    withNodeNacha();
  } catch (e) {
    faults.push(`@midlandsbank/node-nacha: ${e.stack || e}`);
  }
  for (const f of faults) console.log(f);
  process.exit(faults.length ? 1 : 0);
})();
