#!/usr/bin/env python3
# Makes typing-errors.csv and typing-errors.fmt from region-a.csv and region-a.fmt (one folder up):
# a 200-tree metric inventory (the 131 trees, then the first 69 again on plots 101 on) with twelve
# typing errors of the kinds field crews make, one on each of twelve lines, and the settings that
# read it, with status translation on but no status definitions.
import csv, io, os

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, '..', 'region-a.csv'), newline='') as f:
    rows = list(csv.reader(f))
header, trees = rows[0], rows[1:]
more = [[str(int(r[0]) + 100)] + r[1:] for r in trees[:200 - len(trees)]]
trees = trees + more
column = {name: i for i, name in enumerate(header)}
# (input line, column, text): line 1 is the header.
errors = [
    (10, 'height_m', '2O.5'), (25, 'dbh_cm', '45..2'), (40, 'plot', '1a'), (55, 'dbh_cm', ''),
    (70, 'dbh_cm', 'abc'), (85, 'dbh_cm', '-30'), (100, 'height_m', '-5.0'), (115, 'crown_pct', '150'),
    (130, 'status', 'lvie'), (145, 'status', 'L'), (160, 'trees', 'x25'), (175, 'dbh_cm', '1234'),
]
for line, name, text in errors:
    trees[line - 2][column[name]] = text
out = io.StringIO()
csv.writer(out, lineterminator='\n').writerows([header] + trees)
with open(os.path.join(here, 'typing-errors.csv'), 'w', newline='') as f:
    f.write(out.getvalue())

with open(os.path.join(here, '..', 'region-a.fmt'), newline='') as f:
    settings = f.read().split('\r\n')
at = settings.index('status codes')
settings[at + 1:at + 4] = ['', '', '']
with open(os.path.join(here, 'typing-errors.fmt'), 'w', newline='') as f:
    f.write('\r\n'.join(settings))
