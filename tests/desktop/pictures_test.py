"""The journeys' pictures: what the driver reads of the screen and writes to a file is what the
screen shows, as import reads it, and reads back from the file as it was."""

import subprocess

import desktop
from desktop import DesktopTest, sample


class Pictures(DesktopTest):

    def imported(self, window, box):
        """A region of a window as import reads it, three bytes a pixel."""
        x, y, w, h = box
        return subprocess.run(["import", "-window", "root" if window is None else str(window), "-crop",
                               "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "rgb:-"],
                              env=self.desktop.env(), capture_output=True, check=True, timeout=desktop.WAIT).stdout

    def test_a_picture_holds_what_import_reads_and_its_file_reads_back_the_same(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.desktop.settle()
        _, _, width, height = self.desktop.geometry(program.main)
        for name, window, box in (("screen", None, (0, 0) + desktop.SCREEN),
                                  ("window", program.main, (0, 0, width, height)),
                                  ("corner", program.main, (width - 90, height - 70, 90, 70))):
            with self.subTest(name):
                def as_imported():
                    # A look taken between the two reads (a caret, the clock) only delays this, and
                    # so does a window met blank while it draws again (both reads then agree).
                    path = self.picture("read-" + name, window)
                    pixels = self.desktop.region(path, box)
                    if self.desktop.colours_in(path, box) <= 2 or pixels != self.imported(window, box):
                        return None
                    return path, pixels
                path, kept = desktop.wait_until(as_imported, "the %s's picture, drawn, to hold what import reads" % name)
                self.assertEqual(len(kept), box[2] * box[3] * 3)
                digest = self.desktop.region_digest(path, box)
                self.desktop.pictures.forget(path)  # the same looks, now from the file
                self.assertEqual(self.desktop.region(path, box), kept)
                self.assertEqual(self.desktop.region_digest(path, box), digest)


if __name__ == "__main__":
    desktop.main()
