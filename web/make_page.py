#!/usr/bin/env python3
"""Makes kotena.html: the page's template with everything it uses inlined,
so that one file opens from the disk and makes no request.

In the template,
  <!-- KOTENA_ENGINE -->          becomes <script> the engine's scripts </script>
  <!-- KOTENA_SCRIPT name.js -->  becomes <script> name.js </script>
  <!-- KOTENA_STYLE name.css -->  becomes <style> name.css </style>
where name.js and name.css are files beside the template. The engine's
marker must stand exactly once. The page may be at most --max-bytes long."""

import argparse
import pathlib
import re
import sys

MARKER = re.compile(r'<!-- KOTENA_(ENGINE|SCRIPT|STYLE)(?: ([A-Za-z0-9_.-]+))? -->')
# What would end the element early, or change how a browser reads a script.
CLOSERS = {'script': re.compile(r'</script|<!--', re.IGNORECASE), 'style': re.compile(r'</style', re.IGNORECASE)}


def element(tag, texts, names):
    for text, name in zip(texts, names):
        found = CLOSERS[tag].search(text)
        if found:
            raise ValueError(f'{name} holds "{found.group(0)}", which would end its <{tag}>')
    return f'<{tag}>\n' + '\n'.join(text.rstrip('\n') for text in texts) + f'\n</{tag}>'


def make_page(template, engine_files):
    folder = template.parent
    page = template.read_text(encoding='utf-8')
    engines = 0

    def inline(match):
        nonlocal engines
        kind, name = match.group(1), match.group(2)
        if kind == 'ENGINE':
            if name is not None:
                raise ValueError(f'KOTENA_ENGINE takes no name: {match.group(0)}')
            engines += 1
            return element('script', [f.read_text(encoding='utf-8') for f in engine_files],
                           [str(f) for f in engine_files])
        if name is None:
            raise ValueError(f'KOTENA_{kind} needs a file name: {match.group(0)}')
        path = folder / name
        if not path.is_file():
            raise ValueError(f'{match.group(0)}: no file {path}')
        return element('script' if kind == 'SCRIPT' else 'style', [path.read_text(encoding='utf-8')], [str(path)])

    page = MARKER.sub(inline, page)
    if engines != 1:
        raise ValueError(f'{template} must hold <!-- KOTENA_ENGINE --> once, not {engines} times')
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--template', type=pathlib.Path, required=True)
    parser.add_argument('--engine', type=pathlib.Path, nargs='+', required=True,
                        help="the engine's scripts, in order: Emscripten's output, then its wrapper")
    parser.add_argument('--out', type=pathlib.Path, required=True)
    parser.add_argument('--max-bytes', type=int, default=3_000_000)
    args = parser.parse_args()
    try:
        page = make_page(args.template, args.engine).encode('utf-8')
    except (ValueError, OSError) as problem:
        print(f'make_page.py: {problem}', file=sys.stderr)
        return 1
    if len(page) > args.max_bytes:
        print(f'make_page.py: the page would be {len(page)} bytes, more than {args.max_bytes}', file=sys.stderr)
        return 1
    # Written whole beside its place, then renamed: never a half page.
    partial = args.out.with_name(args.out.name + '.part')
    partial.write_bytes(page)
    partial.replace(args.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
