# Times olefile opening a drawing and reading its "Contents" stream whole, the floor beside
# the open of bench/document.cpp. Arguments: the drawing's path, the number of runs.
# Prints the minimum and the median of the runs, in microseconds.
import sys
import time

import olefile

path, runs = sys.argv[1], int(sys.argv[2])


def read():
    with olefile.OleFileIO(path) as drawing:
        return len(drawing.openstream("Contents").read())


for _ in range(5):
    read()
times = []
for _ in range(runs):
    start = time.perf_counter_ns()
    read()
    times.append((time.perf_counter_ns() - start) / 1e3)
times.sort()
print(f"{times[0]} {times[len(times) // 2]}")
