# SPDX-License-Identifier: MIT
"""The stub beside the module names what the module has, with the same parameters."""
import ast
import inspect
import os

from conftest import pelloria


def public(names):
    return {n for n in names if not n.startswith("__")}


def test_stub_matches_the_module():
    stub = os.path.join(os.path.dirname(pelloria.__file__), "pelloria.pyi")
    with open(stub, encoding="utf-8") as source:
        tree = ast.parse(source.read())
    functions = {n.name: n for n in tree.body if isinstance(n, ast.FunctionDef)}
    world = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "World")
    members = {n.name: n for n in world.body if isinstance(n, ast.FunctionDef)}

    assert public(functions) | {"World"} == public(dir(pelloria))
    assert public(members) == public(vars(pelloria.World))
    # Each function's first docstring line is its call, with the stub's parameters.
    for name, node in [*functions.items(), ("step", members["step"])]:
        doc = inspect.getdoc(getattr(pelloria, name, None) or getattr(pelloria.World, name))
        call = doc.splitlines()[0]
        params = [a.arg for a in node.args.args if a.arg != "self"]
        if node.args.kwarg:
            params.append("**" + node.args.kwarg.arg)
        assert call.startswith(f"{name}(") and [
            p.split("=")[0].strip() for p in call[len(name) + 1:call.index(")")].split(",")
        ] == params, call
