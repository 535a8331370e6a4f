#!/usr/bin/env python3
# Writes a PDF whose pages all have an empty media box: the importer asks for page after page
# to find one to show. With 65536 pages (the most the program offers) the file is 6.6 MB, too
# big to keep among the seeds. Usage: many-empty-pages.py OUT.pdf [PAGES] [--seed]
# With --seed the file starts with the fuzz target's byte that names it "fuzz.pdf".
import sys

def many_empty_pages(pages):
    kids_per_node = 256
    nodes = (pages + kids_per_node - 1) // kids_per_node
    objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>"}
    first_node, first_page = 3, 3 + nodes
    objects[2] = b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % (first_node + n) for n in range(nodes)) + \
        b"] /Count %d >>" % pages
    for n in range(nodes):
        kids = range(n * kids_per_node, min(pages, (n + 1) * kids_per_node))
        objects[first_node + n] = b"<< /Type /Pages /Parent 2 0 R /Kids [" + \
            b" ".join(b"%d 0 R" % (first_page + k) for k in kids) + b"] /Count %d >>" % len(kids)
        for k in kids:
            objects[first_page + k] = b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 0 0] >>" % (first_node + n)
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number in range(1, len(objects) + 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    table = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, table)
    return bytes(out)

if __name__ == "__main__":
    arguments = [a for a in sys.argv[1:] if a != "--seed"]
    pages = int(arguments[1]) if len(arguments) > 1 else 65536
    with open(arguments[0], "wb") as file:
        if "--seed" in sys.argv:
            file.write(bytes([7]))
        file.write(many_empty_pages(pages))
