'use strict';

// What an edit of a setting's text box leaves, as the window's boxes take it:
// text with a character that CP932 cannot hold is refused whole
// ('unencodable'); text too long keeps as much of what was typed or pasted as
// fits ('too_long'). `before` is the text accepted last, `after` the box's
// text now, `cursor` the caret after the edit, and `byteLength(text)` the
// CP932 length of a text, -1 when it cannot be encoded.
function acceptSettingText(before, after, cursor, maxBytes, byteLength) {
  const length = byteLength(after);
  if (length < 0) return { text: before, cursor: null, refusal: 'unencodable' };
  if (length <= maxBytes) return { text: after, cursor, refusal: null };
  // The inserted text ends at the caret; around it stands what was there.
  // Every character here is encodable, so none is a surrogate pair: CP932
  // holds nothing beyond the Basic Multilingual Plane.
  let head = 0;
  while (head < cursor && head < before.length && after[head] === before[head]) ++head;
  let tail = 0;
  while (tail < after.length - cursor && tail < before.length - head &&
         after[after.length - 1 - tail] === before[before.length - 1 - tail]) ++tail;
  const inserted = after.slice(head, after.length - tail);
  let room = maxBytes - byteLength(after.slice(0, head)) - byteLength(after.slice(after.length - tail));
  let taken = '';
  for (const character of inserted) {
    const bytes = byteLength(character);
    if (bytes > room) break;
    room -= bytes;
    taken += character;
  }
  if (taken === '') return { text: before, cursor: null, refusal: 'too_long' };
  return { text: after.slice(0, head) + taken + after.slice(after.length - tail), cursor: head + taken.length,
           refusal: 'too_long' };
}

if (typeof module !== 'undefined') module.exports = acceptSettingText;
