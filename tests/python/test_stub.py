# SPDX-License-Identifier: MIT
"""The stub beside the module names what the module has, with the same parameters."""
import ast
import inspect
import os
import pydoc

from conftest import pelloria


def public(names):
    return {n for n in names if not n.startswith("__")}


def stub_nodes():
    """The stub's functions and World's members, by name."""
    stub = os.path.join(os.path.dirname(pelloria.__file__), "pelloria.pyi")
    with open(stub, encoding="utf-8") as source:
        tree = ast.parse(source.read())
    functions = {n.name: n for n in tree.body if isinstance(n, ast.FunctionDef)}
    world = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "World")
    members = {n.name: n for n in world.body if isinstance(n, ast.FunctionDef)}
    return functions, members


def test_stub_matches_the_module():
    functions, members = stub_nodes()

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


def stub_parameters(node):
    """A stub function's parameters as inspect names them: (name, kind, default)."""
    args = node.args
    positional = [*args.posonlyargs, *args.args]
    defaults = [inspect.Parameter.empty] * (len(positional) - len(args.defaults)) + [
        ast.literal_eval(d) for d in args.defaults]
    kinds = ([inspect.Parameter.POSITIONAL_ONLY] * len(args.posonlyargs)
             + [inspect.Parameter.POSITIONAL_OR_KEYWORD] * len(args.args))
    params = [(a.arg, k, d) for a, k, d in zip(positional, kinds, defaults)]
    if args.vararg:
        params.append((args.vararg.arg, inspect.Parameter.VAR_POSITIONAL, inspect.Parameter.empty))
    params += [(a.arg, inspect.Parameter.KEYWORD_ONLY,
                inspect.Parameter.empty if d is None else ast.literal_eval(d))
               for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        params.append((args.kwarg.arg, inspect.Parameter.VAR_KEYWORD, inspect.Parameter.empty))
    return params


def module_parameters(obj):
    return [(p.name, p.kind, p.default) for p in inspect.signature(obj).parameters.values()]


def test_inspect_gives_the_stubs_signatures():
    functions, members = stub_nodes()
    methods = {n: node for n, node in members.items()
               if not any(isinstance(d, ast.Name) and d.id == "property"
                          for d in node.decorator_list)}
    calls = [(getattr(pelloria, n), node) for n, node in functions.items()]
    calls += [(getattr(pelloria.World, n), node) for n, node in methods.items()]
    for obj, node in calls:
        assert module_parameters(obj) == stub_parameters(node), node.name
    # A class's signature is its __init__'s without self, and a bound method's
    # has no self either.
    assert module_parameters(pelloria.World) == stub_parameters(methods["__init__"])[1:]
    world = pelloria.World(clock_start=1700000000)
    assert module_parameters(world.step) == stub_parameters(methods["step"])[1:]


def test_help_lists_each_function_by_its_signature():
    text = pydoc.render_doc(pelloria, renderer=pydoc.plaintext)
    assert "PyCapsule" not in text
    functions, _ = stub_nodes()
    for name in functions:
        signature = inspect.signature(getattr(pelloria, name))
        assert f"\n    {name}{signature}\n" in text, name
