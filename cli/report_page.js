// The organiser's report page: sorting, filtering, and each savegame's map drawn when its row
// is opened, from the data the page embeds once per savegame.
'use strict';
(() => {
  const table = document.getElementById('entries');
  const body = table.tBodies[0];
  const rows = Array.from(body.rows);
  const headers = Array.from(table.tHead.rows[0].cells);
  const filter = document.getElementById('filter');
  const shown = document.getElementById('shown');
  const panel = document.getElementById('map-panel');
  // A map never grows smaller than this part of the world, in tiles.
  const minFrame = {width: 500, height: 350};
  const kinds = [{id: 2401, shape: 'circle'}, {id: 2403, shape: 'square'}];

  // Filtering: each row's text, read once.
  const texts = rows.map((row) => row.textContent.toLowerCase());
  filter.addEventListener('input', () => {
    const query = filter.value.trim().toLowerCase();
    let count = 0;
    rows.forEach((row, i) => {
      row.hidden = !texts[i].includes(query);
      count += row.hidden ? 0 : 1;
    });
    shown.textContent = query ? `${count} of ${rows.length} shown` : '';
  });

  // Sorting: a second click on the same header reverses; a missing number sorts last.
  const collator = new Intl.Collator(undefined, {numeric: true, sensitivity: 'base'});
  let sortColumn = -1;
  let ascending = true;
  function sortKey(row, column, numeric) {
    const cell = row.cells[column];
    if (!numeric) return cell.textContent;
    return cell.dataset.n === '' ? null : Number(cell.dataset.n);
  }
  function compare(a, b, numeric) {
    if (a === null || b === null) return 0;
    const order = numeric ? a - b : collator.compare(a, b);
    return ascending ? order : -order;
  }
  function sortBy(column) {
    ascending = column === sortColumn ? !ascending : true;
    sortColumn = column;
    const numeric = headers[column].dataset.kind === 'number';
    const keyed = rows.map((row, index) => ({row, index, key: sortKey(row, column, numeric)}));
    keyed.sort((a, b) => (a.key === null) - (b.key === null) ||
        compare(a.key, b.key, numeric) || a.index - b.index);
    const fragment = document.createDocumentFragment();
    for (const {row} of keyed) fragment.appendChild(row);
    body.appendChild(fragment);
    headers.forEach((header, i) => {
      if (i === column) header.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
      else header.removeAttribute('aria-sort');
    });
  }
  headers.forEach((header, i) =>
    header.querySelector('button').addEventListener('click', () => sortBy(i)));

  // Opening a row: a click, or Enter or Space on the focused row.
  let opened = null;
  function open(row) {
    if (opened) opened.removeAttribute('aria-current');
    opened = row;
    row.setAttribute('aria-current', 'true');
    showMap(row);
  }
  body.addEventListener('click', (event) => {
    const row = event.target.closest('tr');
    if (row) open(row);
  });
  body.addEventListener('keydown', (event) => {
    if ((event.key === 'Enter' || event.key === ' ') && event.target.matches('tr')) {
      event.preventDefault();
      open(event.target);
    }
  });

  function element(name, text, className) {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    if (className) made.className = className;
    return made;
  }

  const plural = (n, word) => `${n.toLocaleString('en')} ${word}${n === 1 ? '' : 's'}`;

  // A tile's place on its island, two bytes in base64 per tile.
  function placesOf(base64) {
    const raw = atob(base64);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // The embedded data as objects: tiles on the map, each knowing its island.
  function islandsOf(data) {
    return data.islands.map(([number, width, height, x, y, mines2401, mines2403, cut,
      tiles2401, tiles2403], index) => {
      const island = {index, number, width, height, x, y, mines2401, mines2403, cut, tiles: []};
      [tiles2401, tiles2403].forEach((base64, k) => {
        const places = placesOf(base64);
        for (let i = 0; i < places.length; i += 2) {
          island.tiles.push({kind: kinds[k], x: x + places[i], y: y + places[i + 1],
            outside: width !== null && height !== null &&
                (places[i] >= width || places[i + 1] >= height)});
        }
      });
      return island;
    });
  }

  const placed = (island) => island.x !== null && island.y !== null;
  const drawn = (island) => placed(island) && island.width !== null && island.height !== null;
  const orNot = (value) => (value === null ? '?' : value);

  // The part of the map the islands span, at least minFrame, and everything drawn beside it.
  function frames(islands, tiles) {
    const span = {left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity};
    const add = (left, top, right, bottom, box) => {
      box.left = Math.min(box.left, left);
      box.top = Math.min(box.top, top);
      box.right = Math.max(box.right, right);
      box.bottom = Math.max(box.bottom, bottom);
    };
    for (const i of islands.filter(drawn)) add(i.x, i.y, i.x + i.width, i.y + i.height, span);
    if (span.left === Infinity) add(0, 0, 0, 0, span);
    const grow = (low, high, least) => {
      const missing = Math.max(0, least - (high - low));
      const start = Math.max(0, low - Math.floor(missing / 2));
      return [start, Math.max(high, start + least)];
    };
    const [left, right] = grow(span.left, span.right, minFrame.width);
    const [top, bottom] = grow(span.top, span.bottom, minFrame.height);
    const frame = {left, top, right, bottom};
    const view = {...frame};
    for (const t of tiles) add(t.x, t.y, t.x + 1, t.y + 1, view);
    return {frame, view};
  }

  function islandTitle(island) {
    return `Island ${orNot(island.number)}: ${orNot(island.width)} × ${orNot(island.height)}` +
        ` tiles at (${island.x}, ${island.y}); ${plural(island.mines2401 + island.mines2403,
            'ore mine')} (${island.mines2401} × 2401, ${island.mines2403} × 2403)` +
        (island.cut ? '; its walk is cut off by the file\'s end' : '');
  }

  function tileTitle(tile, island) {
    return `${tile.kind.id} at (${tile.x}, ${tile.y}), island ${orNot(island.number)}` +
        (tile.outside ? ', outside the island' : '');
  }

  // Markers carry as little as they can: their size comes from the map's style, and a title
  // is made only when the pointer first rests on one, so that thousands of markers draw at once.
  function marker(tile) {
    const data = `class="mine${tile.outside ? ' outside' : ''}" data-id="${tile.kind.id}" ` +
        `data-x="${tile.x}" data-y="${tile.y}"`;
    if (tile.kind.shape === 'circle')
      return `<circle ${data} cx="${tile.x + 0.5}" cy="${tile.y + 0.5}"></circle>`;
    return `<rect ${data} x="${tile.x}" y="${tile.y}"></rect>`;
  }

  function addTitles(svg, islands) {
    const owners = islands.flatMap((island) => island.tiles.map((tile) => [tile, island]));
    let markers = null;
    svg.addEventListener('mouseover', (event) => {
      const target = event.target.closest('.mine, [data-island]');
      if (!target || target.querySelector('title')) return;
      const title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
      if (target.dataset.island !== undefined) {
        title.textContent = islandTitle(islands[Number(target.dataset.island)]);
      } else {
        markers = markers || Array.from(svg.querySelectorAll('.mine'));
        title.textContent = tileTitle(...owners[markers.indexOf(target)]);
      }
      target.prepend(title);
    });
  }

  // The map as markup: every value in it is a number the page computed.
  function mapMarkup(islands, tiles, frame, view) {
    const width = view.right - view.left;
    const parts = [`<rect class="sea" x="${frame.left}" y="${frame.top}" ` +
        `width="${frame.right - frame.left}" height="${frame.bottom - frame.top}"></rect>`];
    for (const island of islands.filter(drawn)) {
      parts.push(`<g class="island${island.cut ? ' cut' : ''}" data-island="${island.index}">` +
          `<rect x="${island.x}" y="${island.y}" ` +
          `width="${island.width}" height="${island.height}"></rect><text x="` +
          `${island.x + island.width / 2}" y="${island.y + island.height / 2}" font-size="` +
          `${width / 55}">${orNot(island.number)}</text></g>`);
    }
    for (const tile of tiles) parts.push(marker(tile));
    return parts.join('');
  }

  function legend(islands, tiles) {
    const list = element('ul', undefined, 'legend');
    for (const kind of kinds) {
      const count = islands.reduce((sum, i) => sum + i[`mines${kind.id}`], 0);
      const item = element('li');
      const icon = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
      icon.setAttribute('viewBox', '0 0 10 10');
      icon.setAttribute('class', 'key');
      icon.innerHTML = kind.shape === 'circle' ? `<circle class="m${kind.id}" cx="5" cy="5" r="4">` +
          '</circle>' : `<rect class="m${kind.id}" x="1" y="1" width="8" height="8"></rect>`;
      item.append(icon, ` Ore mine ${kind.id}: ${count.toLocaleString('en')}`);
      list.append(item);
    }
    const outside = tiles.filter((t) => t.outside).length;
    if (outside) list.append(element('li', `${plural(outside, 'mine')} outside ` +
        `${outside === 1 ? 'its' : 'their'} island (dark ring)`, 'fact'));
    if (islands.some((i) => i.cut)) list.append(element('li', 'An island with a dashed edge: ' +
        'the file\'s end cuts its walk off', 'fact'));
    return list;
  }

  function showMap(row) {
    panel.replaceChildren();
    const heading = element('h2', row.cells[0].textContent);
    if (row.cells[1].textContent !== row.cells[0].textContent)
      heading.append(element('span', ` ${row.cells[1].textContent}`, 'name'));
    panel.append(heading);
    const script = document.getElementById(`d${row.dataset.index}`);
    if (!script) {
      panel.append(element('p', row.cells[5].textContent, 'unread-note'));
      return;
    }
    const data = JSON.parse(script.textContent);
    const islands = islandsOf(data);
    const tiles = islands.flatMap((i) => i.tiles);
    const {frame, view} = frames(islands, tiles);
    const margin = Math.ceil((view.right - view.left) / 50);
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('class', 'map');
    svg.setAttribute('data-file', data.file);
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', `World map of ${data.file}`);
    svg.setAttribute('viewBox', `${view.left - margin} ${view.top - margin} ` +
        `${view.right - view.left + 2 * margin} ${view.bottom - view.top + 2 * margin}`);
    // A marker's size in tiles: a few pixels however large the frame.
    const size = Math.max(0.8, (view.right - view.left) / 260);
    svg.style.setProperty('--radius', `${size}px`);
    svg.style.setProperty('--side', `${1.6 * size}px`);
    svg.style.setProperty('--shift', `${0.5 - 0.8 * size}px`);
    svg.innerHTML = mapMarkup(islands, tiles, frame, view);
    addTitles(svg, islands);
    const mines = Number(row.dataset.oreMines);
    panel.append(element('p', `${plural(mines, 'ore mine')} on ${plural(islands.length,
        'island')}, ${plural(tiles.length, 'marker')} drawn`, 'counts'), svg,
    legend(islands, tiles));
    if (data.notDrawn > 0) {
      panel.append(element('p', `${plural(data.notDrawn, 'more mine')} the count holds ` +
          'that the map does not draw (it draws at most 100,000 markers, and none for an ' +
          'island without a place)', 'fact'));
    }
    const unplaced = islands.filter((i) => !drawn(i)).length;
    if (unplaced) panel.append(element('p', `${plural(unplaced, 'island')} without a place ` +
        'or size: the file cuts it off', 'fact'));
    panel.scrollIntoView({block: 'nearest'});
  }
})();
