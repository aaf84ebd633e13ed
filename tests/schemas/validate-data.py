#!/usr/bin/python3
"""The shipped game data is valid against the published JSON Schemas, and a broken copy that the
game refuses at start-up is refused by the schemas too.

    validate-data.py ASSET_DIR VORNA_BINARY
"""
import copy
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import jsonschema

assets = pathlib.Path(sys.argv[1])
vorna = sys.argv[2]
# A cross build's binary runs through its emulator (VORNA_TEST_EMULATOR, as in the C++ tests).
emulator = [os.environ["VORNA_TEST_EMULATOR"]] if os.environ.get("VORNA_TEST_EMULATOR") else []
schema_dir = assets / "schemas"
store = {}
for path in sorted(schema_dir.glob("*.schema.json")):
    schema = json.loads(path.read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    store[schema["$id"]] = schema


def validator(name):
    schema = store[name + ".schema.json"]
    resolver = jsonschema.RefResolver(base_uri=schema["$id"], referrer=schema, store=store)
    return jsonschema.Draft202012Validator(schema, resolver=resolver)


shipped = {name: json.loads((assets / (name + ".json")).read_text()) for name in ("main", "pool", "skills")}
failures = 0
for name, doc in shipped.items():
    errors = sorted(validator(name).iter_errors(doc), key=lambda e: list(e.absolute_path))
    for e in errors:
        print(f"FAIL: {name}.json /{'/'.join(map(str, e.absolute_path))}: {e.message}")
    failures += bool(errors)
    print(f"{name}.json: {'valid' if not errors else f'{len(errors)} errors'}")


def first(items, pred):
    return next(i for i in items if pred(i))


# Each case breaks one file the way a mod author might; the game must refuse it and so must the schema.
def case(file, what, change):
    return file, what, change


cases = [
    case("main", "an unknown map", lambda d: d["maps"][0].update(mapName="Moon")),
    case("main", "a map without traps", lambda d: d["maps"][0].update(trapList=[])),
    case("main", "an unknown enemy", lambda d: d["maps"][0]["normalEnemyList"].append("Dragon")),
    case("main", "a probability above 1", lambda d: d["gameManager"].update(objectProb=2)),
    case("main", "a fractional frame rate", lambda d: d["gameManager"].update(targetFrameRate=29.5)),
    case("main", "a bad colour", lambda d: d["maps"][0].update(ColorGround="#12345")),
    case("main", "a player with another tag", lambda d: d["player"].update(tag="Hero")),
    case("main", "an unknown top-level field", lambda d: d.update(gameManger={})),
    case("main", "a misspelt object field", lambda d: d["player"].update(postion=[0, 0, 0])),
    case("main", "a quest with two kinds",
         lambda d: d["quests"]["templates"][0]["components"].append({"type": "OverQuestController"})),
    case("pool", "a template without a name", lambda d: d["templates"][0].pop("name")),
    case("pool", "a negative buffer", lambda d: d["templates"][0].update(amountToBuffer=-1)),
    case("pool", "an unknown collider shape",
         lambda d: first(d["templates"], lambda t: "collider" in t)["collider"].update(shape="cone")),
    case("pool", "an unknown behaviour", lambda d: d["templates"][0]["components"].append({"type": "Teleporter"})),
    case("pool", "a position of two numbers", lambda d: d["templates"][0].update(position=[0, 1])),
    case("skills", "four branches", lambda d: d["skillTrees"][0]["branches"].pop()),
    case("skills", "an unknown skill", lambda d: d["skillTrees"][0]["branches"][0][0].update(skill="Fireball")),
    case("skills", "a selected skill still locked",
         lambda d: d["skillTrees"][0]["branches"][0][0].update(isSelected=True, isUnlock=False)),
    case("skills", "a negative price", lambda d: d["skillTrees"][0]["branches"][0][0].update(Coin=-5)),
]

env = {k: v for k, v in os.environ.items() if k not in ("VORNA_DATA_DIR",)}
with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    for file, what, change in cases:
        broken = copy.deepcopy(shipped[file])
        change(broken)
        schema_ok = validator(file).is_valid(broken)
        mod = tmp / "mod"
        shutil.rmtree(mod, ignore_errors=True)
        shutil.copytree(assets, mod)
        (mod / (file + ".json")).write_text(json.dumps(broken))
        run = subprocess.run([*emulator, vorna, "--headless", "--frames", "1", "--data-dir", str(tmp / "data")],
                             env={**env, "VORNA_ASSET_DIR": str(mod)}, capture_output=True, text=True)
        game_ok = run.returncode == 0
        if os.environ.get("VERBOSE"):
            print(f"{file}.json with {what}: {run.stderr.strip().splitlines()[0] if run.stderr else ''}")
        if schema_ok or game_ok:
            failures += 1
            print(f"FAIL: {file}.json with {what}: schema {'accepts' if schema_ok else 'refuses'} it, "
                  f"game {'accepts' if game_ok else 'refuses'} it ({run.stderr.strip()})")
    print(f"{len(cases)} broken copies checked")

sys.exit(1 if failures else 0)
