#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix: the program starts from the link in bin and finds
its language pack beside itself, and the desktop's menu finds the entry and the icon."""
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR = os.environ["VORN_BUILD_DIR"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class InstallLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="vorn-install-")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_the_program_in_bin_runs_from_the_folder_of_its_language_pack(self):
        link = self.path("bin", "vorn-scheduler")
        self.assertTrue(os.access(link, os.X_OK), link)
        program = os.path.realpath(link)
        folder = os.path.dirname(program)
        self.assertEqual(folder, os.path.realpath(self.path("lib", "vorn-scheduler")))
        for name in ("English.rc", "resource_ids.h", os.path.join("English", "app.png")):
            self.assertTrue(os.path.isfile(os.path.join(folder, "Locale", name)), name)

    def test_the_desktop_entry_opens_a_plan_file_with_the_programs_icon(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.path("share", "applications", "vorn-scheduler.desktop"))
        section = entry["Desktop Entry"]
        self.assertEqual(section["Type"], "Application")
        self.assertEqual(section["Exec"].split()[0], "vorn-scheduler")
        self.assertIn(section["Exec"].split()[1], ("%f", "%F"))
        self.assertEqual(section["Icon"], "vorn-scheduler")
        categories = section["Categories"].rstrip(";").split(";")
        self.assertIn("Office", categories)
        self.assertIn("Education", categories)
        validate = shutil.which("desktop-file-validate")
        if validate:
            subprocess.run([validate, self.path("share", "applications", "vorn-scheduler.desktop")], check=True)

    def test_the_icon_theme_holds_the_icon_at_each_size(self):
        for size in (16, 32, 48, 64, 128, 256):
            icon = self.path("share", "icons", "hicolor", f"{size}x{size}", "apps", "vorn-scheduler.png")
            self.assertTrue(os.path.isfile(icon), icon)
            self.assertEqual(png_size(icon), (size, size), icon)

    def test_a_second_install_over_the_first_succeeds(self):
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        self.assertTrue(os.path.islink(self.path("bin", "vorn-scheduler")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
