#!/usr/bin/env python3
"""Independent reading of an XML document for the binding tests: every leaf element and every attribute in
document order, as path=value lines. Paths are local names joined by '/', a name followed by [i] (from 0)
when its parent has more than one child element of that name, attributes as /@name; backslash, line feed,
carriage return and tab in values are written as \\\\, \\n, \\r and \\t. Uses only xml.etree."""
import sys
import xml.etree.ElementTree as ET
from collections import Counter


def local(tag):
    return tag.rsplit('}', 1)[-1]


def escape(value):
    return value.replace('\\', '\\\\').replace('\n', '\\n').replace('\r', '\\r').replace('\t', '\\t')


def walk(el, path, out):
    for name, value in el.attrib.items():
        out.append(f'{path}/@{local(name)}={escape(value)}')
    kids = [c for c in el if isinstance(c.tag, str)]
    if not kids:
        out.append(f'{path}={escape(el.text or "")}')
        return
    counts = Counter(local(c.tag) for c in kids)
    seen = Counter()
    for c in kids:
        name = local(c.tag)
        step = f'{name}[{seen[name]}]' if counts[name] > 1 else name
        seen[name] += 1
        walk(c, f'{path}/{step}', out)


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: xmlleaves.py FILE')
    root = ET.parse(sys.argv[1]).getroot()
    out = []
    walk(root, local(root.tag), out)
    sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))


if __name__ == '__main__':
    main()
