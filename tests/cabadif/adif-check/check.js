// Reads an ADIF file with adif-parser-ts and prints every field of every
// record as "record<TAB>name<TAB>length<TAB>value", one per line, then
// "records<TAB>count". Used by the cabadif tests to read the converter's
// files back with a parser that is not ours.
'use strict';
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');

const text = fs.readFileSync(process.argv[2], 'latin1');
const parsed = AdifParser.parseAdi(text);
const records = parsed.records || [];
const out = [];
records.forEach((record, index) => {
  for (const [name, value] of Object.entries(record)) {
    out.push(`${index + 1}\t${name}\t${value.length}\t${value}`);
  }
});
out.push(`records\t${records.length}`);
process.stdout.write(out.join('\n') + '\n');
