"""Writers of the generated files under content/: see build.py."""
