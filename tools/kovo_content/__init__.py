"""Shared helpers of the content generators (property lists, sheet packing, drawing)."""
