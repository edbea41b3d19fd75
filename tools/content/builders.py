"""Pieces every generator builds content from: objects, the interface components, references,
and the writers of JSON and PNG files. Keys come out in the order given here, so a generator
run twice writes the same bytes."""
import json
import struct
import zlib

REF_W, REF_H = 1280, 720
CENTER = (0.5, 0.5)


# ---------------------------------------------------------------- objects and references

def ref(i):
    return {"ref": i}


def path(p):
    return {"path": p}


def obj(name, comps=(), children=(), active=True, oid=None, transform=None, tag=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, fields=None, id=None):
    c = {"type": kind}
    if id:
        c["id"] = id
    if fields is not None:
        c["fields"] = fields
    return c


def place(template, name=None, oid=None, transform=None, overrides=(), active=None):
    """A copy of a template; `overrides` from `override()`."""
    o = {"template": template}
    if oid:
        o["id"] = oid
    if name is not None:
        o["name"] = name
    if active is not None:
        o["active"] = active
    if transform:
        o["transform"] = transform
    if overrides:
        o["overrides"] = list(overrides)
    return o


def override(at="", component=None, fields=None, active=None, name=None):
    """Changes one object of a template copy: `at` is its path under the copy ("" the copy)."""
    o = {"path": at}
    if name is not None:
        o["name"] = name
    if active is not None:
        o["active"] = active
    if component:
        o["component"] = component
        o["fields"] = fields
    return o


class Ids:
    """Numbered ids per prefix ("btn0", "btn1", ...), one counter per file being written."""

    def __init__(self):
        self.counts = {}

    def new(self, prefix):
        n = self.counts.get(prefix, 0)
        self.counts[prefix] = n + 1
        return f"{prefix}{n}"


# ---------------------------------------------------------------- interface components

def rect(pos=(0, 0), size=(100, 40), anchor=CENTER, pivot=CENTER, stretch=False, amin=None, amax=None):
    """A RectTransform; `stretch` fills the parent (size is then the growth over it)."""
    if stretch:
        amin, amax = (0, 0), (1, 1)
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def image(color, raycast=False, fill=None, sprite=None, extra=None, id=None):
    f = {"color": list(color), "raycastTarget": raycast}
    if fill is not None:
        f.update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": fill, "fillOrigin": 0})
    if sprite:
        f["sprite"] = sprite
    if extra:
        f.update(extra)
    c = {"type": "Image", "fields": f}
    if id:
        c["id"] = id
    return c


def text(t, size=22, align="MiddleCenter", color=None, extra=None, id=None):
    f = {"text": t, "fontSize": size, "alignment": align}
    if color is not None:
        f["color"] = list(color)
    f["raycastTarget"] = False
    if extra:
        f.update(extra)
    c = {"type": "Text", "fields": f}
    if id:
        c["id"] = id
    return c


def click(target, component, operation, argument=None):
    """A stored button binding; `target` is an id of the file or a ready reference."""
    b = {"target": target if isinstance(target, dict) else ref(target), "component": component,
         "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, label, pos, size, calls, color, text_size=24, anchor=CENTER, pivot=CENTER, oid=None,
           active=True, label_color=None, label_id=None, label_name="Label", label_fills=True):
    """A coloured button with its caption as the child `label_name`; the caption either fills the
    button or has the button's size."""
    caption = rect(size=(0, 0), stretch=True) if label_fills else rect((0, 0), size)
    return obj(name, [rect(pos, size, anchor, pivot), image(color, True),
                      {"type": "Button", "fields": {"onClick": list(calls)}}],
               [obj(label_name, [caption, text(label, text_size, color=label_color)], oid=label_id)],
               active=active, oid=oid)


def canvas(name, children, order=None, comps=(), oid=None):
    """A screen-space canvas scaled from the reference resolution."""
    return obj(name, [{"type": "Canvas", "fields": {"sortingOrder": order}} if order is not None else {"type": "Canvas"},
                      {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                          "referenceResolution": [REF_W, REF_H],
                                                          "screenMatchMode": "Expand"}}]
               + list(comps), children, oid=oid)


def mesh_renderer(mesh, material, id=None):
    c = {"type": "MeshRenderer", "fields": {"mesh": mesh, "sharedMaterials": [material]}}
    if id:
        c["id"] = id
    return c


# ---------------------------------------------------------------- file formats

def json_indented(value):
    """One key or item a line, indented by one space."""
    return json.dumps(value, indent=1).encode()


def json_compact(value, width=400, indent=0):
    """Small objects and arrays kept on one line, so a large file stays readable."""
    return (_compact(value, width, indent) + "\n").encode()


def _compact(value, width, indent):
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + _compact(v, width, indent + 1) for v in value) + "\n" + pad + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + _compact(v, width, indent + 1)
                              for k, v in value.items()) + "\n" + pad + "}"


def png(w, h, pixel):
    """An RGBA picture, `pixel(x, y)` giving (r, g, b, a) from 0 to 255."""
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
