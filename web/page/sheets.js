'use strict';

// The printed reports' sheets: a preview that draws each sheet when it comes
// near the view, and the same sheets at their own size for the browser's
// print dialog. A sheet of the limit file holds some 1,400 texts and takes
// the browser tens of milliseconds to read, so sheets are drawn one at a
// time with the page free in between.
const Sheets = (() => {
  // Landscape sheets, in millimetres, as @page names them.
  const PAPERS = {
    b4: { width: 364, height: 257 },
    a4: { width: 297, height: 210 },
    a3: { width: 420, height: 297 },
  };

  // Lets the browser handle input and paint before the next sheet.
  const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

  // A sheet as the engine draws it: an <svg> sized in points, with a viewBox
  // so that the preview can scale it.
  function sheetElement(engine, report, sheet) {
    const holder = document.createElement('div');
    holder.innerHTML = engine.sheetSvg(report, sheet);
    const svg = holder.querySelector('svg');
    if (!svg) return null;
    if (!svg.hasAttribute('viewBox')) {
      const width = parseFloat(svg.getAttribute('width'));
      const height = parseFloat(svg.getAttribute('height'));
      if (width > 0 && height > 0) svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    }
    return svg;
  }

  class Preview {
    constructor(container) {
      this.container = container;
      this.engine = null;
      this.waiting = new Set();  // boxes near the view, not drawn yet
      this.drawing = false;
      this.observer = new IntersectionObserver((seen) => this.see(seen), {
        root: container,
        // Half a screen ahead, so scrolling seldom shows an empty sheet.
        rootMargin: '50% 0px',
      });
    }

    // Shows the sheets of `reports` ([{name, sheets}]) whose index is in
    // `chosen`, on `paper`; each is drawn when it comes near the view.
    show(engine, reports, chosen, paper, labels) {
      this.clear();
      this.engine = engine;
      const size = PAPERS[paper];
      const fragment = document.createDocumentFragment();
      for (const report of chosen) {
        const count = reports[report].sheets;
        for (let sheet = 0; sheet < count; ++sheet) {
          const frame = document.createElement('div');
          frame.className = 'sheet-frame';
          const label = document.createElement('p');
          label.className = 'sheet-label';
          label.textContent = `${labels[report]}　${sheet + 1} / ${count} 枚`;
          const box = document.createElement('div');
          box.className = 'sheet waiting';
          box.style.aspectRatio = `${size.width} / ${size.height}`;
          box.dataset.report = report;
          box.dataset.sheet = sheet;
          frame.append(label, box);
          fragment.append(frame);
        }
      }
      this.container.append(fragment);
      this.container.scrollTop = 0;
      for (const box of this.container.querySelectorAll('.sheet')) this.observer.observe(box);
    }

    clear() {
      this.observer.disconnect();
      this.waiting.clear();
      this.container.replaceChildren();
      this.engine = null;
    }

    see(entries) {
      for (const entry of entries) {
        if (entry.isIntersecting) this.waiting.add(entry.target);
        else this.waiting.delete(entry.target);
      }
      this.drawWaiting();
    }

    // Draws the waiting sheets one at a time, those higher up first.
    async drawWaiting() {
      if (this.drawing) return;
      this.drawing = true;
      while (this.waiting.size > 0 && this.engine) {
        const box = [...this.waiting].sort((a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1))[0];
        this.waiting.delete(box);
        this.observer.unobserve(box);
        const svg = sheetElement(this.engine, Number(box.dataset.report), Number(box.dataset.sheet));
        if (svg) box.replaceChildren(svg);
        box.classList.remove('waiting');
        await pause();
      }
      this.drawing = false;
    }
  }

  function setPageSize(pageStyle, paper) {
    const size = PAPERS[paper];
    pageStyle.textContent = `@page { size: ${size.width}mm ${size.height}mm; margin: 0; }`;
  }

  function printBox(engine, report, sheet, size) {
    const box = document.createElement('div');
    box.className = 'sheet';
    box.style.width = `${size.width}mm`;
    box.style.height = `${size.height}mm`;
    const svg = sheetElement(engine, report, sheet);
    if (svg) box.append(svg);
    return box;
  }

  function* sheetsOf(reports, chosen) {
    for (const report of chosen) {
      for (let sheet = 0; sheet < reports[report].sheets; ++sheet) yield [report, sheet];
    }
  }

  // Puts every chosen sheet into `container` at its own size for printing,
  // and the page size of `paper` into the @page rule `pageStyle`: a sheet
  // at a time, telling `progress(done, total)`. Resolves to false when
  // `stillWanted()` turns false on the way.
  async function fillForPrint(container, pageStyle, engine, reports, chosen, paper, progress, stillWanted) {
    setPageSize(pageStyle, paper);
    container.replaceChildren();
    const all = [...sheetsOf(reports, chosen)];
    const fragment = document.createDocumentFragment();
    let since = performance.now();
    for (const [index, [report, sheet]] of all.entries()) {
      fragment.append(printBox(engine, report, sheet, PAPERS[paper]));
      if (performance.now() - since > 30) {
        progress(index + 1, all.length);
        await pause();
        if (!stillWanted()) return false;
        since = performance.now();
      }
    }
    container.append(fragment);
    progress(all.length, all.length);
    return true;
  }

  // The same at once, for the browser's own print command, which waits for nobody.
  function fillForPrintNow(container, pageStyle, engine, reports, chosen, paper) {
    setPageSize(pageStyle, paper);
    const fragment = document.createDocumentFragment();
    for (const [report, sheet] of sheetsOf(reports, chosen)) fragment.append(printBox(engine, report, sheet, PAPERS[paper]));
    container.replaceChildren(fragment);
  }

  return { PAPERS, Preview, fillForPrint, fillForPrintNow };
})();
