-- Bodies may name objects that a later script creates (views, procedures): PostgreSQL resolves the
-- names when a function runs, so the bodies are not checked when they are created.
SET check_function_bodies = off;
