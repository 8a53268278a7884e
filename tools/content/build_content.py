#!/usr/bin/env python3
"""Builds the question bank and its pictures from the hand-written lists in questions/.

questions/*.txt hold one question a line, columns split by '|', '#' starts a comment line. The
first column is the difficulty (easy, medium or hard); the bank plays each list easy first, then
medium, then hard, keeping the line order within each. The others:
  text lists        question, right answer, three wrong answers
  flag.txt          flag code of the package, right country, three wrong countries
  logo.txt          icon slug of the package, right brand, three wrong brands
  emoji lists       emoji, clue text (' / ' breaks the line, may be empty), right answer, three wrong answers
  spelling lists    emoji, WORD
  pics_and_world    an Activity picture name or an emoji, WORD
The right answer is moved to a place that depends on the question only, so rebuilding never reshuffles.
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
SIZE = 512

# Bank order; kind decides both the record shape and how the pictures are drawn.
CATEGORIES = [
    ("PlantQuestion", "plant", "emoji", "Plant"),
    ("MuseumQuestion", "museum", "emoji", "MUSEUM"),
    ("IndianHistoryQuestion", "indian_history", "emoji", "IndianHistory"),
    ("FoodQuestion", "food", "emoji", "Food"),
    ("FlagQuestion", "flag", "flag", "Flag"),
    ("FruitAndWordsQuestion", "fruit_and_world", "spell", "FruitAndWorld"),
    ("LogoQuestion", "logo", "logo", "Logo"),
    ("WorldDiscoveryQuestion", "world_discovery", "emoji", "WorldDiscovery"),
    ("ActivityQuestion", "activity", "spell", "Acitivity"),
    ("AnimalAndWorldQuestion", "animal_and_world", "spell", "AnimalAndWorld"),
    ("GeneralKnowledgeQuestion", "general_knowledge", "text", None),
    ("PicsAndWorldQuestion", "pics_and_world", "pics", "Acitivity"),
    ("ScienceQuestion", "science", "text", None),
    ("SoccerQuestion", "soccer", "text", None),
    ("SportsQuestion", "sports", "text", None),
]

CARD_COLOURS = {"Plant": "#eaf6e4", "MUSEUM": "#f3ece0", "IndianHistory": "#fdf0dc",
                "Food": "#fff4e0", "WorldDiscovery": "#efeaf6", "Acitivity": "#fbefe6",
                "AnimalAndWorld": "#eef5e6", "FruitAndWorld": "#f7eedd"}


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
            return path
    sys.exit(f"no artwork for emoji {emoji!r} ({'-'.join(points)})")


# --- the pictures, as SVG documents for rsvg-convert ---------------------------------------

def inner_svg(path, x, y, width, height, fill=None):
    """Places another SVG file's drawing into a box of the picture, keeping its proportions."""
    text = path.read_text(encoding="utf-8")
    root = re.search(r"<svg\b[^>]*>", text)
    # The file's own root stays (with its namespaces); only its place and size are replaced.
    attributes = re.sub(r'\s(?:x|y|width|height|preserveAspectRatio)="[^"]*"', "",
                        root.group(0)[len("<svg"):-1])
    body = re.sub(r"</svg>\s*$", "", text[root.end():].rstrip())
    body = re.sub(r"<title>.*?</title>", "", body, flags=re.S)
    style = f' fill="{fill}"' if fill else ""
    return (f'<svg{attributes} x="{x}" y="{y}" width="{width}" height="{height}"'
            f' preserveAspectRatio="xMidYMid meet"><g{style}>{body}</g></svg>')


def document(body, height=SIZE):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            f' width="{SIZE}" height="{height}" viewBox="0 0 {SIZE} {height}">{body}</svg>')


def emoji_picture(emoji, caption, folder):
    background = CARD_COLOURS.get(folder, "#ffffff")
    lines = [line.strip() for line in caption.split(" / ") if line.strip()]
    card = f'<rect x="4" y="4" width="{SIZE - 8}" height="{SIZE - 8}" rx="36" fill="{background}"/>'
    if not lines:
        return document(card + inner_svg(emoji_file(emoji), 76, 76, 360, 360))
    art_size = 300 - 50 * max(0, len(lines) - 1)
    art = inner_svg(emoji_file(emoji), (SIZE - art_size) // 2, 36, art_size, art_size)
    # Bold DejaVu letters are about 0.62 em wide on average; the longest line must fit the card.
    font_size = min(40, int((SIZE - 56) / (0.62 * max(len(line) for line in lines))))
    top = 36 + art_size + 30 + font_size
    text = "".join(
        f'<text x="{SIZE // 2}" y="{top + i * (font_size + 12)}" text-anchor="middle"'
        f' font-family="DejaVu Sans" font-weight="bold" font-size="{font_size}"'
        f' fill="#2b2b2b">{escape(line)}</text>' for i, line in enumerate(lines))
    return document(card + art + text)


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
    return document(frame + inner_svg(path, 4, 4, SIZE - 8, inner_height), inner_height + 8)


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
    return document(card + inner_svg(path, 96, 96, 320, 320, fill=colour))


# --- the lists ---------------------------------------------------------------------------

def text_list(name):
    return [dict(No=n, **place_answers(q, right, wrong), CorrectAns=right, Question=q)
            for n, (q, right, *wrong) in enumerate(read_rows(name, 5), 1)]


def picture_list(name, kind, folder, pictures):
    entries, taken = [], set()
    columns = 6 if kind == "emoji" else 5
    for n, row in enumerate(read_rows(name, columns), 1):
        if kind == "emoji":
            emoji, caption, right, *wrong = row
            draw = (emoji_picture, emoji, caption, folder)
        else:
            source, right, *wrong = row
            draw = (flag_picture, source) if kind == "flag" else (logo_picture, source)
        image = unique_name(snake(right), taken)
        pictures[(folder, image)] = draw
        entries.append(dict(No=n, **place_answers(image, right, wrong), CorrectAns=right,
                            IMGName=image))
    return entries


def spelling_list(name, folder, pictures):
    entries = []
    for n, (emoji, word) in enumerate(read_rows(name, 2), 1):
        image = snake(word)
        pictures[(folder, image)] = (emoji_picture, emoji, "", folder)
        entries.append(dict(No=n, Answer=word, IMGName=image))
    return entries


def pics_list(name, folder, pictures):
    """Names an Activity picture, or an emoji for a picture that only the server holds."""
    entries = []
    for n, (source, word) in enumerate(read_rows(name, 2), 1):
        if re.fullmatch(r"[a-z0-9_]+", source):
            if (folder, source) not in pictures:
                sys.exit(f"{name}.txt: '{source}' is not a picture of {folder}")
            image = source
        else:
            image = snake(word)
            pictures.setdefault((folder, image), (emoji_picture, source, "", folder))
        entries.append(dict(No=n, Answer=word, IMGName=image))
    return entries


def build_lists(pictures):
    bank = {}
    # Activity first: Pics and World refers to its pictures.
    order = sorted(CATEGORIES, key=lambda c: c[2] == "pics")
    for list_name, source, kind, folder in order:
        if kind == "text":
            bank[list_name] = text_list(source)
        elif kind == "spell":
            bank[list_name] = spelling_list(source, folder, pictures)
        elif kind == "pics":
            bank[list_name] = pics_list(source, folder, pictures)
        else:
            bank[list_name] = picture_list(source, kind, folder, pictures)
    return {list_name: bank[list_name] for list_name, *_ in CATEGORIES}


def render(item):
    (folder, image), (draw, *args) = item
    target = PICTURES / folder / f"{image}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", str(target)],
                   input=draw(*args).encode("utf-8"), check=True)
    return target


def main():
    pictures = {}
    bank = build_lists(pictures)
    BANK.write_text(json.dumps(bank, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    for folder in {folder for folder, _ in pictures}:
        for old in (PICTURES / folder).glob("*.png"):
            old.unlink()
    with ThreadPoolExecutor() as pool:
        targets = list(pool.map(render, pictures.items()))
    print(f"{sum(len(v) for v in bank.values())} questions, {len(targets)} pictures")


if __name__ == "__main__":
    main()
