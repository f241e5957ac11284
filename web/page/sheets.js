'use strict';

// The printed reports' sheets: a preview that draws each sheet when it comes
// near the view (the limit file has some sixty), and the same sheets at
// their own size for the browser's print dialog.
const Sheets = (() => {
  // Landscape sheets, in millimetres, as @page names them.
  const PAPERS = {
    b4: { width: 364, height: 257 },
    a4: { width: 297, height: 210 },
    a3: { width: 420, height: 297 },
  };

  // A sheet as the engine draws it, sized in points, scalable on the screen.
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
      this.observer = new IntersectionObserver((seen) => this.drawSeen(seen), {
        root: container,
        // A screen ahead, so scrolling seldom shows an empty sheet.
        rootMargin: '100% 0px',
      });
    }

    // Shows the sheets of `reports` ([{name, sheets}]) whose index is in
    // `chosen`, on `paper`; nothing is drawn until it comes near the view.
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
      this.container.replaceChildren();
      this.engine = null;
    }

    drawSeen(seen) {
      for (const entry of seen) {
        if (!entry.isIntersecting) continue;
        const box = entry.target;
        this.observer.unobserve(box);
        const svg = sheetElement(this.engine, Number(box.dataset.report), Number(box.dataset.sheet));
        if (svg) box.replaceChildren(svg);
        box.classList.remove('waiting');
      }
    }
  }

  // Puts every chosen sheet into `container` at its own size for printing,
  // and the page size of `paper` into the @page rule `pageStyle`.
  function fillForPrint(container, pageStyle, engine, reports, chosen, paper) {
    const size = PAPERS[paper];
    pageStyle.textContent = `@page { size: ${size.width}mm ${size.height}mm; margin: 0; }`;
    const fragment = document.createDocumentFragment();
    for (const report of chosen) {
      for (let sheet = 0; sheet < reports[report].sheets; ++sheet) {
        const box = document.createElement('div');
        box.className = 'sheet';
        box.style.width = `${size.width}mm`;
        box.style.height = `${size.height}mm`;
        const svg = sheetElement(engine, report, sheet);
        if (svg) box.append(svg);
        fragment.append(box);
      }
    }
    container.replaceChildren(fragment);
  }

  return { PAPERS, Preview, fillForPrint };
})();
