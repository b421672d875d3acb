-- 200,000 incoming invoices of one company (code 3) over the last two years, for the unified list's
-- benchmark. Loaded into a scratch database cloned from the template (demo registers present).
INSERT INTO morvo_fis.empresa (codigo_empresa, razao_social, cgc, uf, id_pais)
VALUES (3, 'Empresa de Volume Ltda', '77.888.999/0001-00', 'MS', 1);
INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, codigo_cliente,
  nota_entrada, serie, especie, data_emissao, data_entrada, valor_total, total_produtos, situacao, origem,
  sequencial_categoria_entrada, id_modelo_documento_efd, codigo_indice, importada, data_criacao)
SELECT 1000000 + g, 3,
       CASE WHEN g % 10 = 7 THEN NULL ELSE 100 + g % 4 END,
       CASE WHEN g % 10 = 7 THEN 200 + g % 2 END,
       100000 + g, '1', 'NFE',
       trunc(LOCALTIMESTAMP(0)) - ((g % 730) + 1) * interval '1 day',
       trunc(LOCALTIMESTAMP(0)) - (g % 730) * interval '1 day',
       round((50 + (g % 5000) * 3.17)::numeric, 2), round((50 + (g % 5000) * 3.17)::numeric, 2),
       (ARRAY['A','A','F','F','F','D','V','C','O','L','R','F'])[1 + g % 12],
       CASE WHEN g % 10 = 7 THEN 'D' ELSE 'M' END,
       CASE WHEN g % 10 = 7 THEN 3 ELSE 1 END, 2, 1, g % 2, LOCALTIMESTAMP(0)
  FROM generate_series(1, 200000) g;
ANALYZE morvo_mat.nota_entrada;
