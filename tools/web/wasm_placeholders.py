"""The first part of a split program with its placeholders made functions of its own.

wasm-split leaves one imported placeholder in the first part for every table slot that the rest
fills. A browser instantiates each of those imports as a call into JavaScript, several thousand of
them, at every start. Here each placeholder becomes a small function inside the first part: it asks
the page, through one import ("placeholder", "join"), to join the rest (a no-op once it has), then
calls whatever the slot holds by then. The functions keep the placeholders' indices, so no call in
the program changes; only the one placeholder whose index the join import takes is moved to the
end, and the table's entries naming it follow it.
"""

import sys

SECTION_TYPE, SECTION_IMPORT, SECTION_FUNCTION, SECTION_EXPORT, SECTION_START = 1, 2, 3, 7, 8
SECTION_ELEMENT, SECTION_CODE = 9, 10
KIND_FUNCTION = 0
PLACEHOLDERS = b"placeholder"
JOIN = b"join"
I32 = 0x7F


class Reader:
    """Reads the binary format's numbers and names from bytes."""

    def __init__(self, data, at=0):
        self.data, self.at = data, at

    def byte(self):
        self.at += 1
        return self.data[self.at - 1]

    def u32(self):
        result, shift = 0, 0
        while True:
            byte = self.byte()
            result |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return result

    def raw(self, size):
        self.at += size
        return self.data[self.at - size:self.at]

    def name(self):
        return bytes(self.raw(self.u32()))

    def through_end(self):
        """The bytes of a constant expression, up to and with its `end`."""
        start = self.at
        while True:
            op = self.byte()
            if op == 0x0B:
                return self.data[start:self.at]
            if op in (0x41, 0x23, 0xD2):  # i32.const, global.get, ref.func
                self.u32()
            else:
                raise SystemExit("wasm_placeholders: an element offset this step does not know (0x%02x)" % op)


def u32(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def s32(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if (value == 0 and not byte & 0x40) or (value == -1 and byte & 0x40):
            out.append(byte)
            return bytes(out)
        out.append(byte | 0x80)


def vector(items):
    return u32(len(items)) + b"".join(items)


def sections(data):
    if data[:8] != b"\0asm\x01\0\0\0":
        raise SystemExit("wasm_placeholders: not a WebAssembly module")
    reader, out = Reader(data, 8), []
    while reader.at < len(data):
        kind = reader.byte()
        out.append([kind, bytes(reader.raw(reader.u32()))])
    return out


def read_types(payload):
    reader, types = Reader(payload), []
    for _ in range(reader.u32()):
        if reader.byte() != 0x60:
            raise SystemExit("wasm_placeholders: a type that is not a function's")
        params = bytes(reader.raw(reader.u32()))
        results = bytes(reader.raw(reader.u32()))
        types.append((params, results))
    return types


def read_imports(payload):
    """(module, name, kind, description bytes, function type or None) for each import."""
    reader, imports = Reader(payload), []
    for _ in range(reader.u32()):
        module, name, kind = reader.name(), reader.name(), reader.byte()
        start = reader.at
        function_type = None
        if kind == KIND_FUNCTION:
            function_type = reader.u32()
        elif kind == 1:  # table: reference type and limits
            reader.byte()
            if reader.byte() & 1:
                reader.u32()
            reader.u32()
        elif kind == 2:  # memory: limits
            if reader.byte() & 1:
                reader.u32()
            reader.u32()
        elif kind == 3:  # global: value type and mutability
            reader.raw(2)
        elif kind == 4:  # tag: attribute and type
            reader.byte()
            reader.u32()
        else:
            raise SystemExit("wasm_placeholders: an import of an unknown kind")
        imports.append((module, name, kind, bytes(payload[start:reader.at]), function_type))
    return imports


def write_import(module, name, kind, description):
    return u32(len(module)) + module + u32(len(name)) + name + bytes([kind]) + description


def stub(slot, function_type, params, join):
    """A placeholder's body: join the rest, then call what the slot holds with the same arguments."""
    body = b"\x00"  # no locals
    body += b"\x41" + s32(slot) + b"\x10" + u32(join)  # i32.const slot; call join
    for index in range(len(params)):
        body += b"\x20" + u32(index)  # local.get
    body += b"\x41" + s32(slot) + b"\x11" + u32(function_type) + b"\x00"  # call_indirect type, table 0
    body += b"\x0b"
    return u32(len(body)) + body


def renumber_elements(payload, old, new):
    """The element section with every entry that names function `old` naming `new`."""
    reader = Reader(payload)
    segments = []
    for _ in range(reader.u32()):
        flags = reader.u32()
        if flags not in (0, 2):
            raise SystemExit("wasm_placeholders: an element segment this step does not know (%d)" % flags)
        head = u32(flags)
        if flags == 2:
            head += u32(reader.u32())
        head += bytes(reader.through_end())
        if flags == 2:
            head += bytes([reader.byte()])
        entries = [reader.u32() for _ in range(reader.u32())]
        segments.append(head + vector([u32(new if entry == old else entry) for entry in entries]))
    return vector(segments)


def check_only_the_table_names_them(by_kind, placeholders_from, placeholders_to):
    """wasm-split names its placeholders only in the table; an export or a start naming one would
    call the moved function's old index."""
    if SECTION_START in by_kind and placeholders_from <= Reader(by_kind[SECTION_START][1]).u32() < placeholders_to:
        raise SystemExit("wasm_placeholders: the start function is a placeholder")
    if SECTION_EXPORT not in by_kind:
        return
    reader = Reader(by_kind[SECTION_EXPORT][1])
    for _ in range(reader.u32()):
        reader.name()
        kind, index = reader.byte(), reader.u32()
        if kind == KIND_FUNCTION and placeholders_from <= index < placeholders_to:
            raise SystemExit("wasm_placeholders: an export names a placeholder")


def join_type_of(by_kind, types):
    """The index of the type (param i32), added at the end when the module has none."""
    for index, shape in enumerate(types):
        if shape == (bytes([I32]), b""):
            return index
    by_kind[SECTION_TYPE][1] = vector([b"\x60" + u32(len(params)) + params + u32(len(results)) + results
                                       for params, results in types] + [b"\x60\x01\x7f\x00"])
    return len(types)


def code_bodies(payload):
    reader, bodies = Reader(payload), []
    for _ in range(reader.u32()):
        start = reader.at
        reader.raw(reader.u32())
        bodies.append(bytes(payload[start:reader.at]))
    return bodies


def rewrite(data):
    """The module `data` with its placeholders as functions, or None when it has none."""
    parts = sections(data)
    by_kind = {part[0]: part for part in parts if part[0] != 0}
    imports = read_imports(by_kind[SECTION_IMPORT][1]) if SECTION_IMPORT in by_kind else []
    functions = [entry for entry in imports if entry[2] == KIND_FUNCTION]
    join = next((index for index, entry in enumerate(functions) if entry[0] == PLACEHOLDERS), None)
    if join is None:
        return None
    placeholders = functions[join:]
    if any(entry[0] != PLACEHOLDERS for entry in placeholders) or imports[-len(placeholders):] != placeholders:
        raise SystemExit("wasm_placeholders: the placeholders are not the last imports")
    check_only_the_table_names_them(by_kind, join, join + len(placeholders))
    types = read_types(by_kind[SECTION_TYPE][1])

    # The join import takes the first placeholder's index; the others keep theirs as the first
    # functions defined, and the first placeholder's function comes after the program's own.
    kept = [write_import(module, name, kind, description) for module, name, kind, description, _ in
            imports[:-len(placeholders)]]
    join_import = write_import(PLACEHOLDERS, JOIN, KIND_FUNCTION, u32(join_type_of(by_kind, types)))
    by_kind[SECTION_IMPORT][1] = vector(kept + [join_import])
    reader = Reader(by_kind[SECTION_FUNCTION][1])
    defined = [u32(reader.u32()) for _ in range(reader.u32())]
    moved = join + len(placeholders) + len(defined)
    signatures = [u32(entry[4]) for entry in placeholders]
    by_kind[SECTION_FUNCTION][1] = vector(signatures[1:] + defined + signatures[:1])
    stubs = [stub(int(entry[1]), entry[4], types[entry[4]][0], join) for entry in placeholders]
    by_kind[SECTION_CODE][1] = vector(stubs[1:] + code_bodies(by_kind[SECTION_CODE][1]) + stubs[:1])
    if SECTION_ELEMENT in by_kind:
        by_kind[SECTION_ELEMENT][1] = renumber_elements(by_kind[SECTION_ELEMENT][1], join, moved)

    out = bytearray(data[:8])
    for kind, payload in parts:
        if kind == 0 and payload[:5] == b"\x04name":
            continue  # the names would name the old indices
        out += bytes([kind]) + u32(len(payload)) + payload
    return bytes(out)


if __name__ == "__main__":
    source, target = sys.argv[1:3]
    with open(source, "rb") as stream:
        data = stream.read()
    with open(target, "wb") as stream:
        stream.write(rewrite(data) or data)
