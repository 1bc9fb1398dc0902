#!/usr/bin/env python3
"""Opens a CSV file in LibreOffice Calc (headless) with the given import
settings and prints every row of the sheet as Calc holds it: one line per
row, cells apart by '|', each cell as n:<number>, d:<date>, s:<text> or
empty. Usage: calc_cells.py <file.csv> <separators> <work folder>, where
<separators> is the first token of Calc's CSV filter options (ASCII codes
apart by '/', e.g. 9/44/59 for tab, comma and semicolon)."""
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def main():
    csv_file, separators, work = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    out = work / ("out-" + separators.replace("/", "-"))
    # Separators, text delimiter ", UTF-8 (76), from line 1, no column
    # formats, German (1031), quoted fields not forced to text, special
    # numbers detected: what a German user's Calc does on opening the file.
    options = "CSV:%s,34,76,1,,1031,false,true" % separators
    subprocess.run(
        ["soffice", "-env:UserInstallation=" + (work / "profile").as_uri(), "--headless",
         "--infilter=" + options, "--convert-to", "ods", "--outdir", str(out), str(csv_file)],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
    with zipfile.ZipFile(out / (csv_file.stem + ".ods")) as ods:
        root = ET.fromstring(ods.read("content.xml"))
    for row in root.iter(q("table", "table-row")):
        cells = []
        for cell in row.findall(q("table", "table-cell")):
            repeat = int(cell.get(q("table", "number-columns-repeated"), "1"))
            kind = cell.get(q("office", "value-type"))
            if kind == "float" or kind == "percentage" or kind == "currency":
                shown = "n:" + cell.get(q("office", "value"))
            elif kind == "date":
                shown = "d:" + cell.get(q("office", "date-value"))
            elif kind == "string":
                shown = "s:" + "".join(p.text or "" for p in cell.iter(q("text", "p")))
            else:
                shown = ""
            cells.extend([shown] * min(repeat, 64))
        while cells and not cells[-1]:
            cells.pop()
        print("|".join(cells))


if __name__ == "__main__":
    main()
