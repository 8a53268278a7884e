"""The content build orders each list by difficulty and refuses lists it cannot order."""
import sys
import tempfile
import unittest
from pathlib import Path

# The test must leave the source tree as it found it.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))
import build_content  # noqa: E402


class ReadListTest(unittest.TestCase):
    def read(self, text, easy_needed=2):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "sample.txt"
            path.write_text(text, encoding="utf-8")
            return build_content.read_list(path, 2, easy_needed)

    def refusal(self, text, easy_needed=2):
        with self.assertRaises(SystemExit) as stop:
            self.read(text, easy_needed)
        return str(stop.exception.code)

    def test_plays_easy_then_medium_then_hard_keeping_line_order(self):
        rows = self.read("# comment\nhard | h1 | x\neasy | e1 | x\nmedium | m1 | x\n"
                         "\neasy | e2 | x\nhard | h2 | x\nmedium | m2 | x\n")
        self.assertEqual([row[0] for row in rows], ["e1", "e2", "m1", "m2", "h1", "h2"])

    def test_refuses_a_line_without_a_known_difficulty_by_file_and_line(self):
        cases = {"simple | q | a\n": "sample.txt:1: difficulty 'simple'",
                 "easy | q | a\n\nq | a\n": "sample.txt:3: difficulty 'q'",
                 "easy | q | a\nEasy | q2 | a\n": "sample.txt:2: difficulty 'Easy'"}
        for text, message in cases.items():
            with self.subTest(text=text):
                self.assertIn(message, self.refusal(text, easy_needed=1))

    def test_refuses_a_line_with_the_wrong_number_of_columns(self):
        self.assertIn("sample.txt:2: expected the difficulty and 2 columns, found 4",
                      self.refusal("easy | q | a\neasy | q | a | b\n"))

    def test_refuses_too_few_easy_questions_for_the_first_levels(self):
        self.assertIn("1 easy questions, but the first two levels hold 2",
                      self.refusal("easy | q1 | a\nmedium | q2 | a\nhard | q3 | a\n"))
        # A list shorter than the first levels needs only to be all easy.
        self.assertEqual(len(self.read("easy | q1 | a\n", easy_needed=13)), 1)


class ShippedListsTest(unittest.TestCase):
    def test_every_list_reads_and_fills_the_first_two_levels_with_easy_questions(self):
        for _, source, kind, _ in build_content.CATEGORIES:
            columns = {"text": 5, "emoji": 6, "flag": 5, "logo": 5}.get(kind, 2)
            with self.subTest(source=source):
                self.assertGreater(len(build_content.read_rows(source, columns)), 0)


if __name__ == "__main__":
    unittest.main()
