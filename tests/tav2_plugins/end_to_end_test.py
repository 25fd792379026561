"""Usage: end_to_end_test.py RUN_WINDOWS BIN_FOLDER

Runs the development host and the real DLL, and judges what they write with ffmpeg, a decoder of someone else's.
"""

import json
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

RUN_WINDOWS, BIN = sys.argv[1], Path(sys.argv[2])
WIDTH, HEIGHT = 128, 96
LUMA = WIDTH * HEIGHT
PICTURE = LUMA * 3 // 2


def output_of(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL).stdout


def decode(path):
    """The samples of all pictures as I420. Any damage in the stream is an error."""
    return output_of("ffmpeg", "-v", "error", "-xerror", "-err_detect", "explode", "-i", f"file:{path}",
                     "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-")


def probe(path, section):
    return json.loads(output_of("ffprobe", "-v", "error", "-of", "json", f"-show_{section}", f"file:{path}"))[section]


def picture(number):
    """A moving ramp, with chroma planes that cannot be mistaken for each other."""
    luma = bytes(40 + (x + 2 * number) % 160 for x in range(WIDTH)) * HEIGHT
    return luma + bytes([70 + number]) * (LUMA // 4) + bytes([190 - number]) * (LUMA // 4)


def y4m(count, fields=f"W{WIDTH} H{HEIGHT} F30000:1001 Ip A16:11 C420mpeg2 XCOMMENT"):
    return f"YUV4MPEG2 {fields}\n".encode() + b"".join(b"FRAME\n" + picture(number) for number in range(count))


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.input = self.folder / "in #1 100% größe.y4m"
        self.output = self.folder / "out #2 %41 中.264"

    def run_program(self, name, *arguments):
        # Files, not pipes: Wine's background programs may inherit them and outlive the run.
        with tempfile.TemporaryFile("w+", encoding="utf-8") as out, \
                tempfile.TemporaryFile("w+", encoding="utf-8") as err:
            code = subprocess.run([RUN_WINDOWS, BIN / name, *arguments], cwd=self.folder, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=err, check=False).returncode
            out.seek(0)
            err.seek(0)
            return code, out.read(), err.read()

    def encode(self, content, *options):
        self.input.write_bytes(content)
        return self.run_program("tav2_host.exe", *options, self.input.name, self.output)

    def assert_shows_pictures(self, count):
        decoded = decode(self.output)
        self.assertEqual(len(decoded), count * PICTURE)
        for number in range(count):
            error = sum(abs(a - b) for a, b in zip(decoded[number * PICTURE:], picture(number))) / PICTURE
            self.assertLess(error, 1.5, f"picture {number}")

    def assert_refused(self, result, reason):
        code, out, err = result
        self.assertEqual((code, out), (1, ""))
        self.assertRegex(err, rf"\Atav2_host: [^\n]*{reason}[^\n]*\n\Z")

    def test_every_picture_comes_back_in_both_pixel_formats(self):
        for pixel_format in "34":
            with self.subTest(pixel_format):
                code, out, err = self.encode(y4m(30), "--pixel-format", pixel_format)
                self.assertEqual((code, err), (0, ""))
                self.assertIn("30 pictures", out)
                self.assert_shows_pictures(30)

    def test_plane_1_is_cb_in_format_3_and_cr_in_format_4(self):
        for pixel_format, expected in ("3", (100, 60, 200)), ("4", (100, 200, 60)):
            with self.subTest(pixel_format):
                self.assertEqual(self.run_program("encode_planes.exe", pixel_format)[0], 0)
                decoded, luma = decode(self.folder / "planes.264"), 64 * 48
                for actual, wanted in zip((decoded[0], decoded[luma], decoded[luma * 5 // 4]), expected):
                    self.assertAlmostEqual(actual, wanted, delta=2)

    def test_stream_carries_the_settings(self):
        code, _, err = self.encode(y4m(5), "--bitrate", "1000000", "--keyint", "12", "--verbose")
        self.assertEqual(code, 0)
        self.assertIn("profile High", err)

        text = re.search(rb"options: ([^\0]*)", self.output.read_bytes())[1].decode()
        options = dict(option.split("=", 1) for option in text.split())
        expected = {"ref": "2", "subme": "6", "rc_lookahead": "12",  # the preset, looking no further than a key frame
                    "deblock": "1:-1:-1", "psy_rd": "1.00:0.15",  # the tune
                    "rc": "abr", "bitrate": "950", "vbv_maxrate": "1000", "vbv_bufsize": "100",
                    "aq": "1:0.00",  # how x264 says "off" while its macroblock tree is on
                    "keyint": "12", "threads": str(min(int(output_of("getconf", "_NPROCESSORS_ONLN")), 4))}
        self.assertEqual({name: options.get(name) for name in expected}, expected)

        stream = probe(self.output, "streams")[0]
        self.assertEqual((stream["profile"], stream["sample_aspect_ratio"], stream["r_frame_rate"]),
                         ("High", "16:11", "30000/1001"))

    def test_metadata_agrees_with_the_decoder(self):
        self.assertEqual(self.encode(y4m(50), "--keyint", "12")[0], 0)
        records = list(struct.iter_unpack("<Bqq", Path(f"{self.output}.metadata").read_bytes()))

        # The decoder lists the pictures as they are shown; their places in the file give the coding order.
        shown = enumerate(probe(self.output, "frames"), start=1)
        coded = sorted(shown, key=lambda entry: int(entry[1]["pkt_pos"]))
        self.assertEqual([(key, pts) for key, pts, _ in records], [(frame["key_frame"], pts) for pts, frame in coded])
        self.assertEqual(len(records), 50)
        self.assertGreater(sum(key for key, _, _ in records), 1)
        self.assertNotEqual([pts for _, pts, _ in records], list(range(1, 51)), "the clip should provoke B-frames")

        decoding_times = [dts for _, _, dts in records]
        self.assertEqual(decoding_times, sorted(set(decoding_times)))

    def test_pictures_before_a_cut_stay_playable(self):
        self.assert_refused(self.encode(y4m(8)[:-100]), "cut off after 7 pictures")
        self.assert_shows_pictures(7)

    def test_interruption_is_a_failure_that_keeps_the_pictures_so_far(self):
        self.input.write_bytes(b"YUV4MPEG2 W2 H2\n" + b"FRAME\n012345" * 2_000_000)
        records = Path(f"{self.output}.metadata")
        with tempfile.TemporaryFile("w+", encoding="utf-8") as err:
            host = subprocess.Popen([RUN_WINDOWS, BIN / "tav2_host.exe", self.input, self.output],
                                    stdin=subprocess.DEVNULL, stdout=err, stderr=err)
            while host.poll() is None and not (records.exists() and records.stat().st_size):
                time.sleep(0.01)
            host.send_signal(signal.SIGINT)
            self.assertEqual(host.wait(), 1)
            err.seek(0)
            count = int(re.search(r"^tav2_host: interrupted after (\d+) pictures\n\Z", err.read(), re.MULTILINE)[1])
        self.assertEqual((len(decode(self.output)), records.stat().st_size), (count * 6, count * 17))

    def test_script_hands_wine_the_file_that_the_shell_means(self):
        def path_for_wine(path):
            result = subprocess.run(["bash", "-c", 'source "$0" && cd link && path_for_wine "$1"',
                                     Path(RUN_WINDOWS).parent / "lib/common.sh", path],
                                    cwd=self.folder, capture_output=True, encoding="utf-8", check=False)
            return result.returncode, result.stdout + result.stderr

        deep = self.folder.resolve() / "a/deep"
        deep.mkdir(parents=True)
        (deep / "old.264").touch()
        (self.folder / "link").symlink_to(deep)
        for path, expected in ("../x #%ö", deep.parent / "x #%ö"), ("old.264", deep / "old.264"), ("/x", "/x"):
            self.assertEqual(path_for_wine(path), (0, f"{expected}\n"))
        for path, reason in (("..", "regular"), ("new/", "regular"), ("/dev/stdout", "regular"),
                             ("/dev/fd/9", "regular"), ("old.264.", "allows"), ("a\\b", "allows"),
                             ("a?/b", "allows"), ("OLD.264", "one file")):
            with self.subTest(path):
                code, text = path_for_wine(path)
                self.assertEqual(code, 1)
                self.assertIn(reason, text)

    def test_bad_input_leaves_an_existing_output_alone(self):
        records = Path(f"{self.output}.metadata")
        self.output.write_bytes(b"precious")
        records.write_bytes(b"records")
        for content, reason in ((b"RIFF", "not a Y4M file"), (y4m(0), "no picture"), (y4m(1, "W16"), "size"),
                                (y4m(1, "W16 H-16"), "bad header"), (y4m(1, "W99999999999 H16"), "bad header"),
                                (y4m(1, "W16 H16 F25:0"), "bad header"), (y4m(1, "W16 H16 C420p10"), "not 8-bit"),
                                (y4m(1, "W16 H16 It"), "interlaced"), (y4m(1, "W16 H16 Ib"), "interlaced"),
                                (y4m(1, "W16 H16 Im"), "interlaced"), (y4m(1, "W16 H16 Ix"), "bad header"),
                                (y4m(0) + b"JUNK!\n", "damaged"), (y4m(1, "W17 H9"), "refuses.*divisible")):
            with self.subTest(reason):
                self.assert_refused(self.encode(content), reason)
        self.assert_refused(self.run_program("tav2_host.exe", "missing.y4m", self.output), "does not exist")
        self.assertEqual((self.output.read_bytes(), records.read_bytes()), (b"precious", b"records"))

    def test_messages_name_files_as_the_user_did(self):
        self.input.write_bytes(y4m(1))
        missing = self.folder / "missing"
        for output, reason in ((missing / "out.264", f"the folder {missing} does not exist"),
                               (self.input / "out.264", f"{self.input} is not a folder"),
                               (self.folder, f"'{self.folder}'")):
            with self.subTest(output):
                result = self.run_program("tav2_host.exe", self.input.name, output)
                self.assert_refused(result, re.escape(reason))
                self.assertNotIn(":\\", result[2])

    def test_32_bit_host_may_use_more_than_2_gb(self):
        header = (BIN / "tav2_host.exe").read_bytes()[:4096]
        characteristics = struct.unpack_from("<H", header, struct.unpack_from("<I", header, 0x3C)[0] + 22)[0]
        self.assertTrue(characteristics & 0x20, "large address aware")

    def test_input_is_never_overwritten(self):
        clip = self.folder / "clip.metadata"
        clip.write_bytes(y4m(1))
        (self.folder / "link").hardlink_to(clip)
        for output in "link", "clip":
            self.assert_refused(self.run_program("tav2_host.exe", clip, output), "is the input")
        self.assertEqual(clip.read_bytes(), y4m(1))

    def test_refused_settings_give_one_line(self):
        for options, reason in ((("--bitrate", "999"), "from 1000 to"), (("--bitrate", "2M"), "whole number"),
                                (("--keyint", "0"), "from 1 to"),
                                (("--pixel-format", "5"), "3 or 4"), (("--fast",), "unknown option")):
            with self.subTest(options):
                self.assert_refused(self.encode(y4m(1), *options), reason)
        self.assert_refused(self.encode(y4m(1, "W33 H16")), "refuses.*divisible")

    def test_full_disk_is_reported_with_the_file(self):
        self.output.symlink_to("/dev/full")
        self.assert_refused(self.encode(y4m(1)), rf"cannot write {re.escape(str(self.output))}: Disk full\.")

    def test_without_files_it_says_where_the_sample_is(self):
        code, out, _ = self.run_program("tav2_host.exe")
        self.assertEqual(code, 0)
        self.assertEqual(len(decode(re.search(r'ffprobe "(.*)"', out)[1])), 75 * 320 * 180 * 3 // 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
