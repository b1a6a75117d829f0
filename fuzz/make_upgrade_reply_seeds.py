#!/usr/bin/env python3
"""Writes seeds for upgrade_replies_fuzzer: boot loader replies, 64 input bytes per read, that lead a
two-part, one-block upgrade through every step: enter boot, start, data, block done, finish, restart."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds", "upgrade_replies_fuzzer")


def reply(b1=0, b2=0, b5=0):
    r = bytearray(64)
    r[1], r[2], r[5] = b1, b2, b5
    return bytes(r)


ENTERED = reply()
BUSY = reply(b5=1)
START_OK, START_WAIT, START_AGAIN = reply(2, 2), reply(1, 2), reply(0, 1)
DATA = reply()
DONE_OK, DONE_WAIT, DONE_ZERO, DONE_BAD = reply(b2=2), reply(b2=1), reply(b2=0), reply(b2=7)
FINISH_OK, FINISH_WAIT, FINISH_BAD = reply(b2=2), reply(b2=1), reply(b2=3)
TAIL = reply()  # keeps the boot loader on the bus for the restart


def part(start=(START_OK,), done=(DONE_OK,), finish=(FINISH_OK,)):
    return b"".join(start) + DATA + b"".join(done) + b"".join(finish)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    whole = ENTERED + part() + part() + TAIL
    write("success", whole)
    for waits in (1, 3):
        write(f"start_not_yet_{waits}", ENTERED + part(start=(START_WAIT,) * waits + (START_OK,)) + part() + TAIL)
        write(f"block_not_yet_{waits}", ENTERED + part(done=(DONE_WAIT,) * waits + (DONE_OK,)) + part() + TAIL)
        write(f"finish_not_yet_{waits}", ENTERED + part() + part(finish=(FINISH_WAIT,) * waits + (FINISH_OK,)) + TAIL)
        write(f"enter_boot_busy_{waits}", BUSY * waits + ENTERED + part() + part() + TAIL)
    write("start_again", ENTERED + START_AGAIN + part() + part() + TAIL)
    write("start_again_second_part", ENTERED + part() + START_AGAIN + START_WAIT + part() + TAIL)
    write("start_refused", ENTERED + reply(3, 3) + TAIL)
    write("block_zero", ENTERED + part(done=(DONE_ZERO,)) + TAIL)
    write("block_refused", ENTERED + part(done=(DONE_BAD,)) + TAIL)
    write("finish_refused", ENTERED + part(finish=(FINISH_BAD,)) + TAIL)
    write("second_part_refused", ENTERED + part() + part(done=(DONE_BAD,)) + TAIL)
    write("mixed_waits", ENTERED + part(start=(START_WAIT, START_WAIT, START_OK), done=(DONE_WAIT, DONE_OK))
          + part(start=(START_AGAIN,) + (START_OK,), finish=(FINISH_WAIT, FINISH_OK)) + TAIL)
    # The boot loader leaving the bus at every read, and in the middle of one.
    for reads in range(1, len(whole) // 64):
        write(f"gone_after_read_{reads:02d}", whole[: reads * 64])
    for cut in (70, 200, 330, 460):
        write(f"gone_inside_{cut}", whole[:cut])


if __name__ == "__main__":
    main()
