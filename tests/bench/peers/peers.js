// The JavaScript peers of the scrambler benchmark: the published lz-string 1.5.0 and a plain
// JavaScript scrambler built on it, timed on the texts that the C++ benchmark wrote, with their
// outputs checked against the C++ outputs. Prints one JSON object: per case, the median and the least
// nanoseconds per operation.
//   node peers.js <folder with lz-string installed> <folder with the texts> [case, e.g. lz_compress/2048]
// With a case named, only that one is timed. PEER_SAMPLES sets the number of samples (default 25).
'use strict';
const fs = require('fs');
const path = require('path');

const LZString = require(path.resolve(process.argv[2], 'node_modules', 'lz-string'));
const dir = process.argv[3];
const key = fs.readFileSync(path.join(dir, 'key.txt'), 'utf8');
const only = process.argv[4];
const sampleCount = Math.max(1, Number(process.env.PEER_SAMPLES) || 25);

// The game's alphabet differs from the published one in its 63rd and 65th symbols.
const toGame = (s) => s.replace(/\+/g, '_');
const fromGame = (s) => s.replace(/_/g, '+').replace(/\./g, '$');

function encodeString(input, key) {
  if (!key || !input) return input;
  const L = key.length;
  const z = key[0];
  const values = [];
  for (let i = 0; i < input.length; i++) {
    const c = input.charCodeAt(i);
    if (c >= 0xd800 && c <= 0xdbff && i + 1 < input.length) {
      const d = input.charCodeAt(i + 1);
      if (d >= 0xdc00 && d <= 0xdfff) {
        values.push((c - 0xd800) * 0x400 + (d - 0xdc00) + 0x10000);
        i++;
        continue;
      }
    }
    values.push(c);
  }
  if (values.length >= 2) values.push(values.shift());
  let groups = '';
  for (const v of values) {
    const c3 = key[Math.floor(v / (L * L * L)) % L];
    const c2 = key[Math.floor(v / (L * L)) % L];
    const c1 = key[Math.floor(v / L) % L];
    const c0 = key[v % L];
    if (c3 === z && c2 === z && c1 >= 'A' && c1 <= 'Z') groups += c1.toLowerCase() + c0;
    else groups += c3 + c2 + c1 + c0;
  }
  return toGame(LZString.compressToEncodedURIComponent(groups));
}

function decodeString(input, key) {
  if (!key || !input) return input;
  const text = LZString.decompressFromEncodedURIComponent(fromGame(input));
  if (text === null || text === undefined) throw new Error('not compressed data');
  const z = key[0];
  let expanded = '';
  for (const c of text) expanded += c >= 'a' && c <= 'z' ? z + z + c.toUpperCase() : c;
  const L = key.length;
  const position = new Map();
  for (let i = key.length - 1; i >= 0; i--) position.set(key[i], i);
  const p = (c) => (position.has(c) ? position.get(c) : -1);
  const pieces = [];
  for (let i = 0; i + 4 <= expanded.length; i += 4) {
    const v = ((p(expanded[i]) * L + p(expanded[i + 1])) * L + p(expanded[i + 2])) * L + p(expanded[i + 3]);
    if (v < 0 || (v >= 0xd800 && v <= 0xdfff) || v > 0x10ffff) throw new Error('bad value');
    pieces.push(String.fromCodePoint(v));
  }
  if (pieces.length >= 2) pieces.unshift(pieces.pop());
  return pieces.join('');
}

// Several samples after a warm-up, each a batch of about 20 ms: the median and the least. This
// machine's speed changes by half within fractions of a second, so short batches are what can
// catch it at its own speed.
function time(fn) {
  const until = (ms, f) => {
    const end = process.hrtime.bigint() + BigInt(ms * 1e6);
    let n = 0;
    while (process.hrtime.bigint() < end) {
      f();
      n++;
    }
    return n;
  };
  const perBatch = Math.max(1, Math.round(until(300, fn) / 15));
  const samples = [];
  for (let s = 0; s < sampleCount; s++) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < perBatch; i++) fn();
    samples.push(Number(process.hrtime.bigint() - start) / perBatch);
  }
  samples.sort((a, b) => a - b);
  return { median: samples[Math.floor(samples.length / 2)], least: samples[0] };
}

const result = {};
let sink = 0;
for (const size of [2048, 65536]) {
  if (only !== undefined && !only.endsWith(`/${size}`)) continue;
  const text = fs.readFileSync(path.join(dir, `text-${size}.json`), 'utf8');
  const lz = fs.readFileSync(path.join(dir, `lz-${size}.txt`), 'utf8');
  const scrambled = fs.readFileSync(path.join(dir, `scrambled-${size}.txt`), 'utf8');

  const check = (what, got, want) => {
    if (got !== want) {
      console.error(`${what} ${size}: the JavaScript output differs from the C++ output`);
      process.exit(1);
    }
  };
  check('lz', toGame(LZString.compressToEncodedURIComponent(text)), lz);
  check('lz back', LZString.decompressFromEncodedURIComponent(fromGame(lz)), text);
  check('scrambler', encodeString(text, key), scrambled);
  check('scrambler back', decodeString(scrambled, key), text);

  const cases = {
    lz_compress: () => {
      sink += LZString.compressToEncodedURIComponent(text).length;
    },
    lz_decompress: () => {
      sink += LZString.decompressFromEncodedURIComponent(fromGame(lz)).length;
    },
    lz_round_trip: () => {
      const data = LZString.compressToEncodedURIComponent(text);
      sink += LZString.decompressFromEncodedURIComponent(data).length;
    },
    scrambler_round_trip: () => {
      sink += decodeString(encodeString(text, key), key).length;
    },
  };
  for (const [name, fn] of Object.entries(cases)) {
    const id = `${name}/${size}`;
    if (only === undefined || only === id) result[id] = time(fn);
  }
}
result.sink = sink;
console.log(JSON.stringify(result));
