#!/usr/bin/env python3
"""Builds the question bank and its pictures from the hand-written lists in questions/.

questions/*.txt hold one question a line, columns split by '|', '#' starts a comment line. The
first column is the difficulty (easy, medium or hard); the bank plays each list easy first, then
medium, then hard, keeping the line order within each. The others:
  text lists        question, right answer, three wrong answers
  flag.txt          flag code of the package, right country, three wrong countries
  logo.txt          icon slug of the package, right brand, three wrong brands
  emoji lists       art, clue text (' / ' breaks the line, may be empty), right answer, three wrong answers
  spelling lists    art, WORD (Pics and World too: its pictures share Activity's folder)
Art is an emoji (drawn from Twemoji) or 'set:icon' naming an icon of one of the ICON_SETS; a
one-colour icon may name its colour ('game:pumpkin#d9700f').
The right answer is moved to a place that depends on the question only, so rebuilding never reshuffles.
No picture is used twice: neither the same art without a clue, nor the same art with the same clue.
"""
import json
import re
import subprocess
import sys
import unicodedata
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.sax.saxutils import escape

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
MODULES = HERE / "node_modules"
BANK = ROOT / "assets" / "question_bank.json"
DEFAULT_RECORD = ROOT / "assets" / "default_record.json"
PICTURES = ROOT / "content" / "QuizGame"
SOURCES = ROOT / "content" / "picture_sources.tsv"
SIZE = 512
# The game's category table: which lists the bank holds, their folders and how they are drawn.
TABLE = ROOT / "assets" / "categories.json"


def read_categories(rows):
    """The game's category table, as (list, questions file, kind, folder) in bank order; kind
    decides both the record shape and how the pictures are drawn: text, spell, or the picture
    art (emoji, flag, logo)."""
    def kind(row):
        if row["style"] == "picture" and row.get("art") not in ("emoji", "flag", "logo"):
            sys.exit(f"{TABLE}: {row['bank']} needs its art: emoji, flag or logo")
        return {"text": "text", "spelling": "spell"}.get(row["style"], row.get("art"))

    for row in rows:
        if "questions" not in row:
            sys.exit(f"{TABLE}: {row['bank']} names no questions file")
    return [(row["bank"], row["questions"].removesuffix(".txt"), kind(row), row.get("folder")) for row in rows]


def folder_colours(rows, key):
    """A colour the table gives per category, by picture folder; categories sharing a folder
    must agree on it."""
    colours = {}
    for row in rows:
        if key in row and colours.setdefault(row["folder"], row[key]) != row[key]:
            sys.exit(f"{TABLE}: the categories of folder {row['folder']} give two {key} values")
    return colours


TABLE_ROWS = json.loads(TABLE.read_text(encoding="utf-8"))["categories"]
CATEGORIES = read_categories(TABLE_ROWS)

# Icon sets of Iconify's JSON packages, by the short name the lists use.
ICON_SETS = {"fluent": "fluent-emoji-flat", "openmoji": "openmoji", "game": "game-icons"}
# The licence of each package's artwork, as its package.json names it.
LICENCES = {"@twemoji/svg": "CC-BY-4.0", "@iconify-json/fluent-emoji-flat": "MIT",
            "@iconify-json/openmoji": "CC-BY-SA-4.0", "@iconify-json/game-icons": "CC-BY-3.0",
            "svg-country-flags": "public domain", "simple-icons": "CC0-1.0"}
# One-colour icons take the colour of their card's theme.
ICON_INK = folder_colours(TABLE_ROWS, "iconInk")
CARD_COLOURS = folder_colours(TABLE_ROWS, "cardColour")


DIFFICULTIES = ("easy", "medium", "hard")


def easy_places():
    """Questions the first two levels hold: these must all be easy ones."""
    sizes = json.loads(DEFAULT_RECORD.read_text(encoding="utf-8"))["LevelQuestion"]
    return sum((sizes + sizes[-1:])[:2])


def read_rows(name, columns):
    return read_list(HERE / "questions" / f"{name}.txt", columns, easy_places())


def read_list(path, columns, easy_needed):
    """The list's rows without their difficulty, easy ones first (a stable sort keeps line order)."""
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        difficulty, *cells = [cell.strip() for cell in line.split("|")]
        if difficulty not in DIFFICULTIES:
            sys.exit(f"{path.name}:{number}: difficulty {difficulty!r} is not one of"
                     f" {', '.join(DIFFICULTIES)}")
        if len(cells) != columns:
            sys.exit(f"{path.name}:{number}: expected the difficulty and {columns} columns,"
                     f" found {len(cells) + 1} columns")
        rows.append((DIFFICULTIES.index(difficulty), cells))
    easy = sum(1 for level, _ in rows if level == 0)
    if easy < min(len(rows), easy_needed):
        sys.exit(f"{path.name}: {easy} easy questions, but the first two levels hold {easy_needed}")
    return [cells for _, cells in sorted(rows, key=lambda row: row[0])]


# Letters that do not decompose into a base letter and an accent.
UNACCENTED = str.maketrans({"ø": "o", "Ø": "O", "æ": "ae", "Æ": "AE", "ß": "ss", "ł": "l", "Ł": "L"})


def snake(text):
    # Accented letters keep their base letter, so Musée d'Orsay is musee_d_orsay.
    plain = unicodedata.normalize("NFKD", text.translate(UNACCENTED))
    plain = plain.encode("ascii", "ignore").decode("ascii")
    return re.sub(r"[^a-z0-9]+", "_", plain.lower()).strip("_")


def gives_away(clue, answer):
    """Whether every word of the answer stands in the clue, which then names it."""
    clue_words = set(re.findall(r"\w+", clue.lower()))
    return set(re.findall(r"\w+", answer.lower())) <= clue_words


def place_answers(key, right, wrong):
    answers = list(wrong)
    answers.insert(zlib.crc32(key.encode("utf-8")) % 4, right)
    return {f"Answer{i + 1}": answer for i, answer in enumerate(answers)}


def unique_name(wanted, taken):
    name, n = wanted, 2
    while name in taken:
        name, n = f"{wanted}_{n}", n + 1
    taken.add(name)
    return name


def emoji_file(emoji):
    points = [f"{ord(c):x}" for c in emoji]
    for candidate in ("-".join(p for p in points if p != "fe0f"), "-".join(points)):
        path = MODULES / "@twemoji" / "svg" / f"{candidate}.svg"
        if path.exists():
            return path.read_text(encoding="utf-8")
    sys.exit(f"no artwork for emoji {emoji!r} ({'-'.join(points)})")


_icon_sets = {}


def icon_file(token):
    """The SVG document of an Iconify icon named 'set:icon'."""
    short, _, name = token.partition(":")
    if short not in ICON_SETS:
        sys.exit(f"unknown icon set in {token!r}; known: {', '.join(ICON_SETS)}")
    if short not in _icon_sets:
        path = MODULES / "@iconify-json" / ICON_SETS[short] / "icons.json"
        _icon_sets[short] = json.loads(path.read_text(encoding="utf-8"))
    icons = _icon_sets[short]
    alias = icons.get("aliases", {}).get(name)
    icon = icons["icons"].get(alias["parent"] if alias else name)
    if icon is None:
        sys.exit(f"no icon {name!r} in {ICON_SETS[short]}")
    width, height = icon.get("width", icons.get("width", 16)), icon.get("height", icons.get("height", 16))
    left, top = icon.get("left", 0), icon.get("top", 0)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left} {top} {width} {height}">'
            f'{icon["body"]}</svg>')


ICON = re.compile(r"(?P<icon>[a-z]+:[a-z0-9-]+)(?P<ink>#[0-9a-f]{6})?")


def art_file(source):
    icon = ICON.fullmatch(source)
    return icon_file(icon["icon"]) if icon else emoji_file(source)


def art_ink(source, folder):
    """A one-colour icon's colour: its own ('game:pumpkin#d9700f') or its card's."""
    icon = ICON.fullmatch(source)
    return (icon and icon["ink"]) or ICON_INK.get(folder, "#333333")


def art_key(source):
    """Names the same art however the list spells it: an emoji with or without its variation
    selector, an icon in any colour."""
    icon = ICON.fullmatch(source)
    return icon["icon"] if icon else source.replace("\ufe0f", "")


# --- the pictures, as SVG documents for rsvg-convert ---------------------------------------

def inner_svg(text, x, y, width, height, fill=None, ink=None):
    """Places another SVG document's drawing into a box of the picture, keeping its proportions."""
    root = re.search(r"<svg\b[^>]*>", text)
    # The file's own root stays (with its namespaces); only its place and size are replaced.
    attributes = re.sub(r'\s(?:x|y|width|height|preserveAspectRatio)="[^"]*"', "",
                        root.group(0)[len("<svg"):-1])
    body = re.sub(r"</svg>\s*$", "", text[root.end():].rstrip())
    body = re.sub(r"<title>.*?</title>", "", body, flags=re.S)
    style = (f' fill="{fill}"' if fill else "") + (f' color="{ink}"' if ink else "")
    return (f'<svg{attributes} x="{x}" y="{y}" width="{width}" height="{height}"'
            f' preserveAspectRatio="xMidYMid meet"><g{style}>{body}</g></svg>')


def document(body, height=SIZE):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            f' width="{SIZE}" height="{height}" viewBox="0 0 {SIZE} {height}">{body}</svg>')


def emoji_picture(source, caption, folder):
    background = CARD_COLOURS.get(folder, "#ffffff")
    art, ink = art_file(source), art_ink(source, folder)
    lines = [line.strip() for line in caption.split(" / ") if line.strip()]
    card = f'<rect x="4" y="4" width="{SIZE - 8}" height="{SIZE - 8}" rx="36" fill="{background}"/>'
    if not lines:
        return document(card + inner_svg(art, 76, 76, 360, 360, ink=ink))
    art_size = 300 - 50 * max(0, len(lines) - 1)
    drawing = inner_svg(art, (SIZE - art_size) // 2, 36, art_size, art_size, ink=ink)
    # Bold DejaVu letters are about 0.62 em wide on average; the longest line must fit the card.
    font_size = min(40, int((SIZE - 56) / (0.62 * max(len(line) for line in lines))))
    top = 36 + art_size + 30 + font_size
    text = "".join(
        f'<text x="{SIZE // 2}" y="{top + i * (font_size + 12)}" text-anchor="middle"'
        f' font-family="DejaVu Sans" font-weight="bold" font-size="{font_size}"'
        f' fill="#2b2b2b">{escape(line)}</text>' for i, line in enumerate(lines))
    return document(card + drawing + text)


def flag_picture(code):
    path = MODULES / "svg-country-flags" / "svg" / f"{code.lower()}.svg"
    if not path.exists():
        sys.exit(f"no flag with the code {code!r}")
    view_box = re.search(r'viewBox="([^"]+)"', path.read_text(encoding="utf-8")).group(1)
    width, height = (float(v) for v in view_box.replace(",", " ").split()[2:4])
    inner_height = round((SIZE - 8) * height / width)
    # A thin frame keeps white fields apart from a white screen.
    frame = (f'<rect x="2" y="2" width="{SIZE - 4}" height="{inner_height + 4}" fill="#ffffff"'
             f' stroke="#9a9a9a" stroke-width="4"/>')
    return document(frame + inner_svg(path.read_text(encoding="utf-8"), 4, 4, SIZE - 8, inner_height),
                    inner_height + 8)


def logo_picture(slug):
    icons = json.loads((MODULES / "simple-icons" / "data" / "simple-icons.json").read_text())
    icon = next((i for i in icons if i["slug"] == slug), None)
    if icon is None:
        sys.exit(f"no brand icon with the slug {slug!r}")
    # A few icons carry a licence of their own instead of the package's CC0.
    licence = icon.get("license", {}).get("type", "CC0-1.0")
    if licence != "CC0-1.0":
        sys.exit(f"logo {slug} is under {licence}, not CC0-1.0")
    colour = "#" + icon["hex"]
    red, green, blue = (int(icon["hex"][i:i + 2], 16) for i in (0, 2, 4))
    light = 0.2126 * red + 0.7152 * green + 0.0722 * blue > 200
    background = "#303030" if light else "#ffffff"
    card = f'<rect x="4" y="4" width="{SIZE - 8}" height="{SIZE - 8}" rx="36" fill="{background}" stroke="#d0d0d0" stroke-width="4"/>'
    path = MODULES / "simple-icons" / "icons" / f"{slug}.svg"
    return document(card + inner_svg(path.read_text(encoding="utf-8"), 96, 96, 320, 320, fill=colour))


# --- the lists ---------------------------------------------------------------------------

def text_list(name):
    return [dict(No=n, **place_answers(q, right, wrong), CorrectAns=right, Question=q)
            for n, (q, right, *wrong) in enumerate(read_rows(name, 5), 1)]


class PictureBook:
    """The pictures to draw, each booked by one question; a second booking of a file or of the
    same art stops the build, so no picture stands for two questions."""

    def __init__(self):
        self.files = {}
        self.arts = {}
        self.owners = {}

    def claim(self, folder, image, draw, art, owner):
        if (folder, image) in self.files:
            sys.exit(f"{owner}: the picture {folder}/{image}.png belongs to another question")
        if art in self.owners:
            sys.exit(f"{owner}: the same picture is already used by {self.owners[art]}")
        self.owners[art] = owner
        self.files[(folder, image)] = draw
        self.arts[(folder, image)] = art

    def sources(self):
        """One line per picture: its file, its art, the package and the licence it comes under."""
        lines = ["picture\tart\tpackage\tlicence"]
        for (folder, image), (source, detail) in sorted(self.arts.items()):
            if source in ("flag", "logo"):
                art, package = f"{source}:{detail}", ("svg-country-flags" if source == "flag" else "simple-icons")
            else:
                icon = ICON.fullmatch(source)
                art = source
                package = f"@iconify-json/{ICON_SETS[icon['icon'].split(':')[0]]}" if icon else "@twemoji/svg"
            lines.append(f"{folder}/{image}.png\t{art}\t{package}\t{LICENCES[package]}")
        return "\n".join(lines) + "\n"


def picture_list(name, kind, folder, pictures):
    entries, taken = [], set()
    columns = 6 if kind == "emoji" else 5
    for n, row in enumerate(read_rows(name, columns), 1):
        if kind == "emoji":
            source, caption, right, *wrong = row
            if gives_away(caption, right):
                sys.exit(f"{name}.txt: the clue of {right!r} names its answer")
            draw, art = (emoji_picture, source, caption, folder), (art_key(source), caption)
        else:
            source, right, *wrong = row
            draw = (flag_picture, source) if kind == "flag" else (logo_picture, source)
            art = (kind, source.lower())
        image = unique_name(snake(right), taken)
        pictures.claim(folder, image, draw, art, f"{name}.txt: {right}")
        entries.append(dict(No=n, **place_answers(image, right, wrong), CorrectAns=right,
                            IMGName=image))
    return entries


def spelling_list(name, folder, pictures):
    entries = []
    for n, (source, word) in enumerate(read_rows(name, 2), 1):
        image = snake(word)
        pictures.claim(folder, image, (emoji_picture, source, "", folder), (art_key(source), ""),
              f"{name}.txt: {word}")
        entries.append(dict(No=n, Answer=word, IMGName=image))
    return entries


def build_lists(pictures):
    bank = {}
    for list_name, source, kind, folder in CATEGORIES:
        if kind == "text":
            bank[list_name] = text_list(source)
        elif kind == "spell":
            bank[list_name] = spelling_list(source, folder, pictures)
        else:
            bank[list_name] = picture_list(source, kind, folder, pictures)
    return bank


def render(item):
    (folder, image), (draw, *args) = item
    target = PICTURES / folder / f"{image}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", str(target)],
                   input=draw(*args).encode("utf-8"), check=True)
    return target


def main():
    pictures = PictureBook()
    bank = build_lists(pictures)
    BANK.write_text(json.dumps(bank, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    SOURCES.write_text(pictures.sources(), encoding="utf-8")
    for folder in {folder for folder, _ in pictures.files}:
        for old in (PICTURES / folder).glob("*.png"):
            old.unlink()
    with ThreadPoolExecutor() as pool:
        targets = list(pool.map(render, pictures.files.items()))
    print(f"{sum(len(v) for v in bank.values())} questions, {len(targets)} pictures")


if __name__ == "__main__":
    main()
