#!/usr/bin/env python3
"""The committed glyph table is the one tools/glyph_table makes from the
installed DejaVu Sans, byte for byte.

    glyph_table_test.py SOURCE_DIR
"""

import difflib
import subprocess
import sys
import unittest
from pathlib import Path

SOURCE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent


class GlyphTable(unittest.TestCase):
    def test_the_table_is_made_again_the_same(self):
        made = subprocess.run([sys.executable, SOURCE / "tools" / "glyph_table"],
                              capture_output=True, text=True, check=False)
        self.assertEqual(made.returncode, 0, made.stderr)
        committed = (SOURCE / "src" / "picture" / "glyph_table.cpp").read_text()
        if made.stdout != committed:
            diff = difflib.unified_diff(committed.splitlines(), made.stdout.splitlines(),
                                        "committed", "made again", lineterm="", n=0)
            self.fail("\n".join(line[:160] for line in list(diff)[:20]))

    def test_a_missing_font_is_named_with_the_remedy(self):
        made = subprocess.run([sys.executable, SOURCE / "tools" / "glyph_table", "/nonexistent.ttf"],
                              capture_output=True, text=True, check=False)
        self.assertNotEqual(made.returncode, 0)
        self.assertEqual(made.stdout, "")
        self.assertIn("/nonexistent.ttf", made.stderr)
        self.assertIn("fonts-dejavu-core", made.stderr)


if __name__ == "__main__":
    unittest.main()
